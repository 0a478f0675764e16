// The shipped model descriptions against the real player models of the free game data,
// read straight from the game's archives: described again they come out unchanged, and for
// every model the skin writer, given the images the default skins use, must write the
// default skins again, with each image taken from the model's own directory.

#include "app/StartUp.h"
#include "engine/GameFiles.h"
#include "platform/TextFile.h"
#include "skin/Describer.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Directory of the shipped .cfg descriptions, fixed at build time by the
// VENDRIMOOR_SOURCE_CFGFILES definition.
const fs::path ShippedDescriptions = VENDRIMOOR_SOURCE_CFGFILES;
const std::string_view Blanks = " \t";

// The reference of a skin line "surface,reference", without blanks; "" when none.
std::string ReferenceOf(const std::string& line) {
  const auto comma = line.find(',');
  if (comma == std::string::npos) {
    return "";
  }
  // Blanks after the comma and at the line's end are dropped, so "h_head, a/b.tga  " gives
  // "a/b.tga"; because first is a non-blank, the last non-blank is never before it.
  const auto first = line.find_first_not_of(Blanks, comma + 1);
  if (first == std::string::npos) {
    return "";
  }
  return line.substr(first, line.find_last_not_of(Blanks) + 1 - first);
}

std::string FileNameOf(const std::string& reference) {
  // Text after the last slash or backslash; with neither, find_last_of gives npos, npos + 1 wraps
  // to 0, and the whole reference comes back.
  return reference.substr(reference.find_last_of("/\\") + 1);
}

bool IsImage(const std::string& reference) {
  // Lower-cased copy so extensions match in any case; passing each byte as unsigned char keeps
  // tolower defined for bytes above 127.
  std::string lower = reference;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.ends_with(".tga") || lower.ends_with(".jpg") || lower.ends_with(".jpeg") ||
         lower.ends_with(".png");
}

class DescriberAcceptanceTest : public testing::Test {
protected:
  // Opens the game data once for the whole suite and reads every player model's default skins into
  // models, which all three tests share; game stays open because DescribeGame and CheckGame read
  // from it.
  static void SetUpTestSuite() {
    game = new GameFiles({test::OpenArenaData, {}});
    for (const auto& model : game->playerModels()) {
      models[model] = ReadDefaultSkins(*game, model);
    }
  }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }

  static GameFiles* game;
  static inline std::map<std::string, std::vector<DefaultSkin>> models;
};

GameFiles* DescriberAcceptanceTest::game = nullptr;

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
  // The count ties the test to seventeen player models, so a different data set shows up here
  // rather than only as mismatched names.
  EXPECT_EQ(models.size(), 17u);
  EXPECT_EQ(shipped, expected);
}

TEST_F(DescriberAcceptanceTest, shippedDescriptionsComeOutUnchangedFromTheArchives) {
  for (const auto& [model, skins] : models) {
    const auto path = ShippedDescriptions / (model + ".cfg");
    // First, each shipped file must be byte for byte what DescribeModel makes from the same skins,
    // joined into file form by JoinLines.
    EXPECT_EQ(test::FileBytes(path), JoinLines(DescribeModel(model, skins))) << path;
  }
  TempDir out;
  DescribeOptions options;
  options.OutDir = out.path();
  // Then a whole-game run into a fresh directory must describe all seventeen with no problem and
  // write the same bytes.
  const auto described = DescribeGame(*game, options);
  EXPECT_EQ(described.Count(DescribeMessage::Kind::Problem), 0);
  EXPECT_EQ(described.Count(DescribeMessage::Kind::Done), 17);
  for (const auto& [model, skins] : models) {
    EXPECT_EQ(test::FileBytes(out / (model + ".cfg")),
              test::FileBytes(ShippedDescriptions / (model + ".cfg")))
        << model;
  }

  // Last, CheckGame reads the shipped descriptions themselves and must report nothing.
  options.OutDir = ShippedDescriptions;
  const auto report = CheckGame(*game, options);
  EXPECT_EQ(report.Count(DescribeMessage::Kind::Problem), 0);
  EXPECT_EQ(report.Count(DescribeMessage::Kind::Done), 17);
}

TEST_F(DescriberAcceptanceTest, everyDescriptionWritesItsModelsDefaultSkinsAgain) {
  TempDir start;
  // The link makes the shipped descriptions appear as cfgfiles under the start directory, so paths
  // taken from there reach them without copying.
  fs::create_directory_symlink(ShippedDescriptions, start / "cfgfiles");
  for (const auto& [model, skins] : models) {
    SCOPED_TRACE(model);
    WizardState state;
    StartUp(state, start.path());
    state.BaseDir = (start / "baseq3").string();
    state.ModelName = model;
    state.SkinName = "acceptance";
    state.ModelConfigPath = ModelConfigPathFor(model);
    // WriteSkin writes into the model directory below the fresh baseq3, so that directory is made
    // first.
    fs::create_directories(ModelDirectory(state));
    ASSERT_TRUE(ModelDescriptionPresent(state));
    const int slots = LoadModelDescription(state).Imagecount;
    EXPECT_GE(slots, 1);

    // For each slot, the file name of the image that the default skin uses at that line.
    const auto description = ReadLines(FromStartDir(state, state.ModelConfigPath));
    // Maps each two-character slot code to the image file name the default skin uses on that line;
    // one code meeting two different images fails, since a slot holds a single image.
    std::map<std::string, std::string> imageOfSlotCode;
    // Parts are taken in table order up to the first empty part code.
    for (int part = 0; part < TableSize && !state.PartCodes[part].empty(); ++part) {
      const auto skin = std::find_if(skins.begin(), skins.end(), [&](const DefaultSkin& s) {
        return s.PartName == state.PartNames[part];
      });
      ASSERT_NE(skin, skins.end()) << state.PartNames[part];
      std::size_t index = 0;
      for (const auto& line : description) {
        // Only lines that start with this part's code and are long enough to hold a slot code
        // count; the nth such line belongs to the nth line of the part's default skin, so index
        // walks both together.
        if (line.size() < 4 || line.compare(0, 2, state.PartCodes[part]) != 0) {
          continue;
        }
        ASSERT_LT(index, skin->Lines.size()) << line;
        const auto code = line.substr(2, 2);
        // A "--" code marks a line with no image slot; it still uses up a skin line, so index
        // moves on for it too.
        if (code != "--") {
          const auto image = FileNameOf(ReferenceOf(skin->Lines[index]));
          const auto [known, added] = imageOfSlotCode.emplace(code, image);
          EXPECT_EQ(known->second, image) << "slot " << code << " stands for two images";
        }
        ++index;
      }
    }
    // Fills each slot with that image; a code never seen gives an empty name through operator[].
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
        // Lines without an image reference must come out exactly as in the default skin.
        if (!IsImage(reference)) {
          EXPECT_EQ(written[i], original) << skin.PartName << " line " << i + 1;
          continue;
        }
        // Image lines keep their surface and comma, but the path is rebuilt under this model's own
        // directory with only the file name kept, so a reference into another model's directory is
        // pointed here.
        const auto surface = original.substr(0, original.find(',') + 1);
        EXPECT_EQ(written[i], surface + "models/players/" + model + "/" + FileNameOf(reference))
            << skin.PartName << " line " << i + 1;
      }
    }
  }
}

} // namespace
} // namespace vendrimoor
