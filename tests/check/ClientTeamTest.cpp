// Which files the real client draws a skin with in a team game (team deathmatch, the
// player on the red or the blue team), measured by the colours in its screenshot; the
// engine layer's team rules follow these measurements, and vendrimoor-render --team must
// draw the same files.

#include "ColourCount.h"
#include "SkinCorpus.h"
#include "RenderCommand.h"
#include "support/GameClient.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <iostream>

namespace vendrimoor::test {
namespace {

SkinFiles WithRedVariant(const std::string& headSkin = {}) {
  SkinFiles files = GoodSkin();
  AddTeamVariant(files, "red", headSkin);
  return files;
}

struct TeamCase {
  std::string Name;
  std::function<SkinFiles()> Files;
  std::string Team;
  bool SkinColours;   // the free-for-all skin's colours are drawn
  bool VariantTorso;  // the variant's torso and legs are drawn
  bool VariantHead;   // the variant's head is drawn
};

void PrintTo(const TeamCase& c, std::ostream* out) { *out << c.Name; }

class ClientTeam : public testing::TestWithParam<TeamCase> {};

TEST_P(ClientTeam, DrawsTheFilesOfTheTeamRules) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  const TeamCase& c = GetParam();
  TempDir home;
  // OpenArena's usual place, so that the render tool pairs it with the install.
  const std::filesystem::path userHome = home / ".openarena";
  for (const auto& [name, bytes] : c.Files()) {
    PutFile(userHome / "baseoa" / name, bytes);
  }
  ClientView view;
  view.PlayerModel = "beret/gt";
  view.Team = c.Team;
  const ClientRun run = RunGameClient(userHome, view);
  ASSERT_TRUE(run.Screenshot) << run.Output;
  const Colours seen = CountColours(ReadScreenshot(*run.Screenshot));

  // The render tool on the same team.
  ::setenv("HOME", home.path().c_str(), 1);
  const std::filesystem::path png = home / "view.png";
  std::ostringstream out, err;
  ASSERT_EQ(RunRenderCommand({"--team", c.Team, "--size", "320x320", OpenArenaData.string(), "beret",
                              "gt", png.string()},
                             out, err),
            RenderOk)
      << err.str();
  const Colours drawn = CountColours(QImage(QString::fromStdString(png.string())));

  for (const auto& [who, colours] : {std::pair{"client", seen}, std::pair{"view", drawn}}) {
    std::cout << c.Name << ", " << who << ": red " << colours.Red << ", green " << colours.Green
              << ", blue " << colours.Blue << ", magenta " << colours.Magenta << ", yellow "
              << colours.Yellow << ", cyan " << colours.Cyan << "\n";
    EXPECT_EQ(colours.Magenta > 200 && colours.Red > 50, c.SkinColours) << who;
    EXPECT_EQ(colours.Yellow > 200 && colours.Cyan > 200, c.VariantTorso) << who;
    EXPECT_EQ(colours.Blue > 50, c.VariantHead) << who;
  }
  std::cout << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Measured, ClientTeam,
    testing::Values(
        // Without a variant, a team game shows the model's own <part>_red.skin and
        // head_red.skin: none of the skin's colours.
        TeamCase{"NoVariantOnRed", GoodSkin, "red", false, false, false},
        TeamCase{"NoVariantOnBlue", GoodSkin, "blue", false, false, false},
        // The head's team file lies in a folder named after the skin; head_gt_red.skin
        // beside the others is never looked for.
        TeamCase{"VariantOnRed", [] { return WithRedVariant(); }, "red", false, true, true},
        TeamCase{"HeadVariantBesideTheOthers", [] { return WithRedVariant("head_gt_red.skin"); }, "red", false,
                 true, false},
        // The red variant is not the blue team's.
        TeamCase{"RedVariantOnBlue", [] { return WithRedVariant(); }, "blue", false, false,
                 false}),
    [](const auto& param) { return param.param.Name; });

} // namespace
} // namespace vendrimoor::test
