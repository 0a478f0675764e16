// Which files the real client draws a skin with in a team game (team deathmatch, the
// player on the red or the blue team), measured by the colours in its screenshot. The
// engine layer's team rules follow these measurements.

#include "ColourCount.h"
#include "SkinCorpus.h"
#include "TestPictures.h"
#include "support/GameClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace vendrimoor::test {
namespace {

const std::string Dir = "models/players/beret/";
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Cyan{0, 255, 255};
constexpr Rgb Blue{0, 0, 255};

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

// The good skin (head red, torso green and blue, legs magenta) with a red variant: its head
// blue, its torso yellow, its legs cyan. headSkin names the variant's head file.
SkinFiles WithRedVariant(const std::string& headSkin) {
  SkinFiles files = GoodSkin();
  files[Dir + headSkin] = Lines({"h_hat," + Dir + "v_head.tga", "h_face," + Dir + "v_head.tga", "tag_head"});
  files[Dir + "upper_gt_red.skin"] = Lines({"u_body," + Dir + "v_upper.tga", "u_vest," + Dir + "v_upper.tga",
                                            "tag_head,", "tag_weapon,", "tag_torso,"});
  files[Dir + "lower_gt_red.skin"] = Lines({"l_lower," + Dir + "v_lower.tga", "l_belt," + Dir + "v_lower.tga",
                                            "tag_torso,"});
  files[Dir + "v_head.tga"] = TgaBytes(64, 64, Blue);
  files[Dir + "v_upper.tga"] = TgaBytes(64, 64, Yellow);
  files[Dir + "v_lower.tga"] = TgaBytes(64, 64, Cyan);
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
  for (const auto& [name, bytes] : c.Files()) {
    PutFile(home / "baseoa" / name, bytes);
  }
  ClientView view;
  view.PlayerModel = "beret/gt";
  view.Team = c.Team;
  const ClientRun run = RunGameClient(home.path(), view);
  ASSERT_TRUE(run.Screenshot) << run.Output;
  const Colours seen = CountColours(ReadScreenshot(*run.Screenshot));
  std::cout << c.Name << ": red " << seen.Red << ", green " << seen.Green << ", blue " << seen.Blue
            << ", magenta " << seen.Magenta << ", yellow " << seen.Yellow << ", cyan " << seen.Cyan << "\n";
  EXPECT_EQ(seen.Magenta > 200 && seen.Red > 50, c.SkinColours);
  EXPECT_EQ(seen.Yellow > 200 && seen.Cyan > 200, c.VariantTorso);
  EXPECT_EQ(seen.Blue > 50, c.VariantHead);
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
        TeamCase{"VariantOnRed", [] { return WithRedVariant("gt/head_red.skin"); }, "red", false, true, true},
        TeamCase{"HeadVariantBesideTheOthers", [] { return WithRedVariant("head_gt_red.skin"); }, "red", false,
                 true, false},
        // The red variant is not the blue team's.
        TeamCase{"RedVariantOnBlue", [] { return WithRedVariant("gt/head_red.skin"); }, "blue", false, false,
                 false}),
    [](const auto& param) { return param.param.Name; });

} // namespace
} // namespace vendrimoor::test
