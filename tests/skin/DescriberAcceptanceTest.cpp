// The shipped model descriptions against the real player models of the free game data:
// the default skins are unpacked from the game's archives into a temporary game directory,
// and for every model the skin writer, given the images the default skins use, must write
// the default skins again, with each image taken from the model's own directory.

#include "app/StartUp.h"
#include "platform/TextFile.h"
#include "skin/Describer.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

extern char** environ;

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const fs::path GameData = "/usr/share/games/openarena/baseoa";
const fs::path ShippedDescriptions = VENDRIMOOR_SOURCE_CFGFILES;
const std::string_view Blanks = " \t";

// Runs a program with an argument list and returns its exit status, -1 when it cannot run.
int RunProgram(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The reference of a skin line "surface,reference", without blanks; "" when none.
std::string ReferenceOf(const std::string& line) {
  const auto comma = line.find(',');
  if (comma == std::string::npos) {
    return "";
  }
  const auto first = line.find_first_not_of(Blanks, comma + 1);
  if (first == std::string::npos) {
    return "";
  }
  return line.substr(first, line.find_last_not_of(Blanks) + 1 - first);
}

std::string FileNameOf(const std::string& reference) {
  return reference.substr(reference.find_last_of("/\\") + 1);
}

bool IsImage(const std::string& reference) {
  std::string lower = reference;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.ends_with(".tga") || lower.ends_with(".jpg") || lower.ends_with(".jpeg") ||
         lower.ends_with(".png");
}

class DescriberAcceptanceTest : public testing::Test {
protected:
  // Unpacks the default skins once: every archive in the game's search order (by name, a
  // later archive replacing the files of an earlier one), skins only, no textures.
  static void SetUpTestSuite() {
    game = new TempDir;
    std::vector<fs::path> archives;
    for (const auto& entry : fs::directory_iterator(GameData)) {
      if (entry.path().extension() == ".pk3") {
        archives.push_back(entry.path());
      }
    }
    std::sort(archives.begin(), archives.end());
    for (const auto& archive : archives) {
      // 11: the archive holds no such file.
      const int status = RunProgram({"unzip", "-qq", "-o", archive.string(),
                                     "models/players/*/*_default.skin", "-d", game->path().string()});
      ASSERT_TRUE(status == 0 || status == 11) << archive << " gave " << status;
    }
    for (const auto& entry : fs::directory_iterator(game->path() / "models/players")) {
      const auto skins = ReadDefaultSkins(entry.path());
      if (!skins.empty()) {
        models[entry.path().filename().string()] = skins;
      }
    }
  }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }

  static TempDir* game;
  static inline std::map<std::string, std::vector<DefaultSkin>> models;
};

TempDir* DescriberAcceptanceTest::game = nullptr;

TEST_F(DescriberAcceptanceTest, shipsADescriptionForEveryModelOfTheGameData) {
  std::set<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(ShippedDescriptions)) {
    if (entry.path().extension() == ".cfg") {
      shipped.insert(entry.path().stem().string());
    }
  }
  std::set<std::string> expected;
  for (const auto& [model, skins] : models) {
    expected.insert(model);
  }
  EXPECT_EQ(models.size(), 17u);
  EXPECT_EQ(shipped, expected);
}

TEST_F(DescriberAcceptanceTest, shippedDescriptionsAreWhatTheDescriberMakesNow) {
  for (const auto& [model, skins] : models) {
    const auto path = ShippedDescriptions / (model + ".cfg");
    EXPECT_EQ(test::FileBytes(path), JoinLines(DescribeModel(model, skins))) << path;
  }
  DescribeOptions options;
  options.OutDir = ShippedDescriptions;
  const auto report = CheckGame(game->path(), options);
  EXPECT_EQ(report.Count(DescribeMessage::Kind::Problem), 0);
  EXPECT_EQ(report.Count(DescribeMessage::Kind::Done), 17);
}

TEST_F(DescriberAcceptanceTest, everyDescriptionWritesItsModelsDefaultSkinsAgain) {
  TempDir start;
  fs::create_directory_symlink(ShippedDescriptions, start / "cfgfiles");
  for (const auto& [model, skins] : models) {
    SCOPED_TRACE(model);
    WizardState state;
    StartUp(state, start.path());
    state.BaseDir = (start / "baseq3").string();
    state.ModelName = model;
    state.SkinName = "acceptance";
    state.ModelConfigPath = ModelConfigPathFor(model);
    fs::create_directories(ModelDirectory(state));
    ASSERT_TRUE(ModelDescriptionPresent(state));
    const int slots = LoadModelDescription(state).Imagecount;
    EXPECT_GE(slots, 1);

    // For each slot, the file name of the image that the default skin uses at that line.
    const auto description = ReadLines(FromStartDir(state, state.ModelConfigPath));
    std::map<std::string, std::string> imageOfSlotCode;
    for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
      const auto skin = std::find_if(skins.begin(), skins.end(), [&](const DefaultSkin& s) {
        return s.PartName == state.PartNames[part];
      });
      ASSERT_NE(skin, skins.end()) << state.PartNames[part];
      std::size_t index = 0;
      for (const auto& line : description) {
        if (line.size() < 4 || line.compare(0, 2, state.PartCodes[part]) != 0) {
          continue;
        }
        ASSERT_LT(index, skin->Lines.size()) << line;
        const auto code = line.substr(2, 2);
        if (code != "--") {
          const auto image = FileNameOf(ReferenceOf(skin->Lines[index]));
          const auto [known, added] = imageOfSlotCode.emplace(code, image);
          EXPECT_EQ(known->second, image) << "slot " << code << " stands for two images";
        }
        ++index;
      }
    }
    for (int slot = 0; slot < slots; ++slot) {
      state.SlotImages[slot] = imageOfSlotCode[state.SlotCodes[slot]];
    }

    WriteSkin(state);
    for (const auto& skin : skins) {
      const auto written = ReadLines(ModelDirectory(state) / (skin.PartName + "_acceptance.skin"));
      ASSERT_EQ(written.size(), skin.Lines.size()) << skin.PartName;
      for (std::size_t i = 0; i < written.size(); ++i) {
        const auto& original = skin.Lines[i];
        const auto reference = ReferenceOf(original);
        if (!IsImage(reference)) {
          EXPECT_EQ(written[i], original) << skin.PartName << " line " << i + 1;
          continue;
        }
        const auto surface = original.substr(0, original.find(',') + 1);
        EXPECT_EQ(written[i], surface + "models/players/" + model + "/" + FileNameOf(reference))
            << skin.PartName << " line " << i + 1;
      }
    }
  }
}

} // namespace
} // namespace vendrimoor
