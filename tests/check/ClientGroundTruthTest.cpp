// The ground truth: every skin of the corpus shown by the real client (ioquake3 with
// OpenArena, software GL under Xvfb). What the client does is classified from its console
// and its screenshot and must be what the corpus records.

#include "check/SkinCheck.h"

#include "SkinCorpus.h"
#include "support/GameData.h"

#include "support/GameClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace vendrimoor::test {
namespace {

struct Colours {
  long Red = 0;     // the head's colour
  long Green = 0;   // the torso's
  long Magenta = 0; // the legs'
};

// Pixels of the skin's pure colours, lit or shaded: one or two channels near the
// brightest, the others near nothing.
Colours CountColours(const Screenshot& shot) {
  Colours colours;
  for (std::size_t at = 0; at + 2 < shot.Rgb.size(); at += 3) {
    const int r = static_cast<unsigned char>(shot.Rgb[at]);
    const int g = static_cast<unsigned char>(shot.Rgb[at + 1]);
    const int b = static_cast<unsigned char>(shot.Rgb[at + 2]);
    const int high = std::max({r, g, b});
    if (high < 40) {
      continue;
    }
    const auto full = [high](int c) { return c * 10 >= high * 9; };
    const auto none = [high](int c) { return c * 4 < high; };
    if (full(r) && none(g) && none(b)) {
      ++colours.Red;
    } else if (full(g) && none(r) && none(b)) {
      ++colours.Green;
    } else if (full(r) && full(b) && none(g)) {
      ++colours.Magenta;
    }
  }
  return colours;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The console lines that tell what became of the skin, each once.
std::string TellingLines(const std::string& output) {
  static const char* const Signs[] = {"ERROR:", "Z_Malloc", "skin load failure", "Failed to load skin",
                                      "no shader for surface", "not found", "Couldn't find image",
                                      "not present, using", "top-down", "Error:", "Premature end"};
  std::istringstream lines(output);
  std::string line;
  std::string telling;
  std::vector<std::string> seen;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    bool tells = false;
    for (const char* sign : Signs) {
      tells = tells || Has(line, sign);
    }
    // The game's own files have their share of missing images; only the skin's count.
    bool ours = Has(line, "ERROR:") || Has(line, "Z_Malloc") || Has(line, "Error:") ||
                Has(line, "no shader for surface");
    for (const char* name : {"_gt.", "gt_", "GT_", "gt upper", "/gt ", "shader models/players/beret/gt",
                             "nosuchshader", "nothere", "Premature"}) {
      ours = ours || Has(line, name);
    }
    if (tells && ours && std::find(seen.begin(), seen.end(), line) == seen.end() &&
        !Has(line, "Shutdown")) {
      seen.push_back(line);
      telling += "  " + line + "\n";
    }
  }
  return telling;
}

ClientSees Classify(const ClientRun& run, const Colours& colours) {
  if (!run.Ended || run.ExitCode != 0 || Has(run.Output, "fatal crashed") || !run.Screenshot) {
    return ClientSees::Quits;
  }
  if (Has(run.Output, "\nERROR: ")) {
    return ClientSees::DropsToMenu;
  }
  // The skin's head and legs show a few hundred pixels each; the default model a stray one.
  if (colours.Red < 20 && colours.Magenta < 20) {
    return ClientSees::DefaultModel;
  }
  const std::string skinFile = std::string("_") + CorpusSkin + ".skin";
  std::istringstream lines(run.Output);
  std::string line;
  while (std::getline(lines, line)) {
    if (Has(line, skinFile) && (Has(line, "WARNING: no shader for surface") ||
                                (Has(line, "WARNING: shader ") && Has(line, " not found")))) {
      return ClientSees::SurfaceWithoutImage;
    }
  }
  return ClientSees::AsPainted;
}

std::vector<Finding> CheckSkinIn(const std::filesystem::path& home, const std::string& model,
                                 const std::string& skin) {
  const GameFiles game(GameLocation{OpenArenaData, home / "baseoa"});
  const ArchiveOverlay files(game);
  return CheckSkin(files, model, skin);
}

class ClientGroundTruth : public testing::TestWithParam<CorpusCase> {};

TEST_P(ClientGroundTruth, ClientDoesWhatTheCorpusRecords) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  const CorpusCase& c = GetParam();
  TempDir home;
  WriteCase(c, home / "baseoa");
  ClientView view;
  view.PlayerModel = std::string(CorpusModel) + "/" + CorpusSkin;
  const ClientRun run = RunGameClient(home.path(), view);
  const Colours colours = run.Screenshot ? CountColours(ReadScreenshot(*run.Screenshot)) : Colours{};
  const ClientSees seen = Classify(run, colours);

  const auto findings = CheckSkinIn(home.path(), CorpusModel, CorpusSkin);
  const bool errors = HasErrors(findings);
  std::cout << "client: " << c.Name << " (" << c.What << "): " << Name(seen) << "; head " << colours.Red
            << ", torso " << colours.Green << ", legs " << colours.Magenta << " pixels; check: "
            << (errors ? "errors" : findings.empty() ? "clean" : "warnings") << "\n"
            << TellingLines(run.Output);
  for (const auto& finding : findings) {
    std::cout << "  check " << FindingLine(finding) << "\n";
  }
  EXPECT_EQ(Name(seen), std::string(Name(c.Client)))
      << run.Output.substr(run.Output.size() > 4000 ? run.Output.size() - 4000 : 0);
  // What the client rejects, drops on, quits on or leaves without an image is an error;
  // what it shows as painted is not.
  EXPECT_EQ(errors, seen != ClientSees::AsPainted);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ClientGroundTruth, testing::ValuesIn(SkinCorpus()),
                         [](const auto& param) { return param.param.Name; });

// OpenArena's own tony leaves two surfaces of its default skin without an image: the
// client says so, and so does the check, for the same two surfaces.
TEST(ClientDefaultSkin, TonyLeavesTheSurfacesTheCheckNames) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  TempDir home;
  ClientView view;
  view.PlayerModel = "tony/default";
  const ClientRun run = RunGameClient(home.path(), view);
  std::string lines = TellingLines(run.Output);
  std::cout << lines;
  std::vector<std::string> errors;
  for (const auto& finding : CheckSkinIn(home.path(), "tony", "default")) {
    if (finding.Level == Severity::Error) {
      errors.push_back(finding.File);
    }
  }
  EXPECT_TRUE(Has(run.Output, "WARNING: no shader for surface u_vest in skin models/players/tony/upper_default.skin"));
  EXPECT_TRUE(Has(run.Output, "WARNING: no shader for surface l_belt in skin models/players/tony/lower_default.skin"));
  EXPECT_EQ(errors, (std::vector<std::string>{"models/players/tony/upper_default.skin",
                                              "models/players/tony/lower_default.skin"}));
}

} // namespace
} // namespace vendrimoor::test
