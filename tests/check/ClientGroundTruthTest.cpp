// The ground truth: every skin of the corpus shown by the real client (ioquake3 with
// OpenArena, software GL under Xvfb), drawn by vendrimoor-render and judged by the check.
// What the client does is classified from its console and its screenshot and must be what
// the corpus records; the render tool's warnings must say the same, and its picture must
// show the torso's two colours in the shares the client's picture does.

#include "check/SkinCheck.h"
#include "RenderCommand.h"

#include "ColourCount.h"
#include "SkinCorpus.h"
#include "support/GameData.h"

#include "support/GameClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace vendrimoor::test {
namespace {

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

// What vendrimoor-render says and draws. Its "will not show" warning stands for the client's
// default model, menu and quitting alike; a surface it says the game leaves grey or undrawn
// for SurfaceWithoutImage.
struct ViewRun {
  ClientSees Seen = ClientSees::AsPainted;
  Colours Painted;
  std::string Said;
};

ClientSees Shown(ClientSees seen) {
  return seen == ClientSees::DropsToMenu || seen == ClientSees::Quits ? ClientSees::DefaultModel : seen;
}

ViewRun RenderInView(const std::filesystem::path& home, const std::string& model,
                     const std::string& skin) {
  ViewRun view;
  const std::filesystem::path png = home / "view.png";
  std::ostringstream out;
  std::ostringstream err;
  // The install's directory, paired (as a painter's would be) with HOME/.openarena/baseoa.
  const int status = RunRenderCommand({"--size", "320x320", OpenArenaData.string(), model, skin,
                                       png.string()},
                                      out, err);
  view.Said = err.str();
  if (status == RenderUnreadable || Has(view.Said, "will not show this player")) {
    view.Seen = ClientSees::DefaultModel;
  } else if (Has(view.Said, "the game does not draw it") || Has(view.Said, "the game shows it grey")) {
    view.Seen = ClientSees::SurfaceWithoutImage;
  }
  const QImage picture(QString::fromStdString(png.string()));
  if (!picture.isNull()) {
    view.Painted = CountColours(picture);
  }
  return view;
}

std::vector<Finding> CheckSkinIn(const std::filesystem::path& gameDir, const std::string& model,
                                 const std::string& skin) {
  const GameFiles game(GameLocation{OpenArenaData, gameDir});
  const ArchiveOverlay files(game);
  return CheckSkin(files, model, skin);
}

class ClientGroundTruth : public testing::TestWithParam<CorpusCase> {};

TEST_P(ClientGroundTruth, ClientViewAndCheckAgree) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  const CorpusCase& c = GetParam();
  TempDir home;
  // The game's home directory where OpenArena keeps it, so that the render tool pairs it
  // with the install as it would a painter's.
  const std::filesystem::path userHome = home / ".openarena";
  const std::filesystem::path gameDir = userHome / "baseoa";
  WriteCase(c, gameDir);
  ClientView clientView;
  clientView.PlayerModel = std::string(CorpusModel) + "/" + CorpusSkin;
  const ClientRun run = RunGameClient(userHome, clientView);
  const Colours colours = run.Screenshot ? CountColours(ReadScreenshot(*run.Screenshot)) : Colours{};
  const ClientSees seen = Classify(run, colours);

  ::setenv("HOME", home.path().c_str(), 1);
  const ViewRun view = RenderInView(home.path(), CorpusModel, CorpusSkin);

  const auto findings = CheckSkinIn(gameDir, CorpusModel, CorpusSkin);
  const bool errors = HasErrors(findings);
  std::cout << "client: " << c.Name << " (" << c.What << "): " << Name(seen) << "; head " << colours.Red
            << ", torso " << colours.Green << " green " << colours.Blue << " blue, legs "
            << colours.Magenta << " pixels\n"
            << "view: " << Name(view.Seen) << "; head " << view.Painted.Red << ", torso "
            << view.Painted.Green << " green " << view.Painted.Blue << " blue, legs "
            << view.Painted.Magenta << " pixels\n"
            << "check: " << (errors ? "errors" : findings.empty() ? "clean" : "warnings") << "\n"
            << TellingLines(run.Output) << view.Said;
  for (const auto& finding : findings) {
    std::cout << "  check " << FindingLine(finding) << "\n";
  }
  EXPECT_EQ(Name(seen), std::string(Name(c.Client)))
      << run.Output.substr(run.Output.size() > 4000 ? run.Output.size() - 4000 : 0);
  // What the client rejects, drops on, quits on or leaves without an image is an error;
  // what it shows as painted is not.
  EXPECT_EQ(errors, seen != ClientSees::AsPainted);
  EXPECT_EQ(Name(view.Seen), std::string(Name(Shown(seen))));

  // Where the game shows the player, the view's picture shows the torso's picture as the
  // game's does: painted or not, and the same way up.
  if (Shown(seen) != ClientSees::DefaultModel) {
    const bool clientTorso = colours.torsoShare() > 0.1;
    EXPECT_EQ(view.Painted.torsoShare() > 0.1, clientTorso)
        << "torso share: client " << colours.torsoShare() << ", view " << view.Painted.torsoShare();
    if (clientTorso) {
      // Upside down, the picture's green and blue trade places on the model: the view's
      // green share lies nearer the client's than that share's mirror (1 - share).
      const double client = colours.greenShare();
      const double shown = view.Painted.greenShare();
      EXPECT_NEAR(shown, client, 0.15) << "the torso's green share of its colours";
      if (std::abs(client - 0.5) > 0.05) {
        EXPECT_LT(std::abs(shown - client), std::abs(shown - (1 - client)))
            << "the torso's picture the other way up: client " << client << ", view " << shown;
      }
    }
  }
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
  for (const auto& finding : CheckSkinIn(home / "baseoa", "tony", "default")) {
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
