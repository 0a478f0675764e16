// The check in team games: each team's variant judged where the game looks for it, and a
// skin without one warned about, with the real OpenArena data (the beret model comes from
// the game's archives, the skin from a user game directory).

#include "check/SkinCheck.h"

#include "SkinCorpus.h"
#include "TestPictures.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace vendrimoor::test {
namespace {

// This matches CorpusModel's directory and builds the file paths the expected findings name.
const std::string Dir = "models/players/beret/";

// Each case starts from GoodSkin, and Make adds, removes or replaces team files.
struct TeamCheckCase {
  std::string Name;
  std::function<void(SkinFiles&)> Make;
  // Every finding in every mode: its level ('E' or 'W'), its file and the start of its sentence.
  std::vector<std::tuple<char, std::string, std::string>> Findings;
};

// Parameterised tests print each case by its name through this overload.
void PrintTo(const TeamCheckCase& c, std::ostream* out) { *out << c.Name; }

class TeamCheck : public testing::TestWithParam<TeamCheckCase> {};

TEST_P(TeamCheck, JudgesEachTeamsVariantWhereTheGameLooks) {
  const TeamCheckCase& c = GetParam();
  // The skin is written loose under home/baseoa, a temporary directory, while the beret model
  // itself comes from the game's archives.
  SkinFiles files = GoodSkin();
  c.Make(files);
  TempDir home;
  for (const auto& [name, bytes] : files) {
    PutFile(home / "baseoa" / name, bytes);
  }
  // The location pairs the game's data with home/baseoa as the user game directory.
  const GameFiles game(GameLocation{OpenArenaData, home / "baseoa"});
  const ArchiveOverlay overlay(game);
  std::vector<std::string> judged;
  const auto findings = CheckSkin(overlay, CorpusModel, CorpusSkin, &judged, EveryMode);
  std::string lines;
  for (const auto& finding : findings) {
    lines += "  " + FindingLine(finding) + "\n";
  }
  // ASSERT stops the test before the loop indexes c.Findings beyond its size, and every finding is
  // printed on failure.
  ASSERT_EQ(findings.size(), c.Findings.size()) << lines;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const auto& [level, file, sentence] = c.Findings[i];
    EXPECT_EQ(findings[i].Level, level == 'E' ? Severity::Error : Severity::Warning) << lines;
    EXPECT_EQ(findings[i].File, file) << lines;
    // Only the start of each sentence is compared; an actual sentence shorter than the expected
    // text gives a shorter substring and fails.
    EXPECT_EQ(findings[i].Sentence.substr(0, sentence.size()), sentence) << lines;
  }
}

// The name generator names each instantiation after its case, so every name must be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamCheck,
    testing::Values(
        TeamCheckCase{"NoVariants",
                      [](SkinFiles&) {},
                      {{'W', Dir + "upper_gt_red.skin",
                        "is missing, as are the other parts' red files: in team games a red player "
                        "wears the model's own red skin (head_red.skin, upper_red.skin and lower_red.skin)"},
                       {'W', Dir + "upper_gt_blue.skin", "is missing, as are the other parts' blue files"}}},
        TeamCheckCase{"BothVariants",
                      [](SkinFiles& files) {
                        AddTeamVariant(files, "red");
                        AddTeamVariant(files, "blue");
                      },
                      {}},
        TeamCheckCase{"RedOnly", [](SkinFiles& files) { AddTeamVariant(files, "red"); },
                      {{'W', Dir + "upper_gt_blue.skin", "is missing, as are the other parts' blue files"}}},
        // head_gt_red.skin is never looked for: the head's team file lies in gt/.
        TeamCheckCase{"HeadBesideTheOthers",
                      [](SkinFiles& files) {
                        // The red head's skin goes into the model directory as head_gt_red.skin
                        // instead of gt/head_red.skin.
                        AddTeamVariant(files, "red", "head_gt_red.skin");
                        AddTeamVariant(files, "blue");
                      },
                      {{'W', Dir + "gt/head_red.skin",
                        "is missing: on the red team the game takes the model's own head_red.skin"}}},
        TeamCheckCase{"NoTeamIcon",
                      [](SkinFiles& files) {
                        AddTeamVariant(files, "red");
                        AddTeamVariant(files, "blue");
                        // Both variants are complete except for the blue team's icon.
                        files.erase(Dir + "gt/icon_blue.tga");
                      },
                      {{'W', Dir + "gt/icon_blue.tga",
                        "is missing: on the blue team the game shows the model's own icon_blue.tga"}}},
        TeamCheckCase{"BrokenVariantPicture",
                      [](SkinFiles& files) {
                        AddTeamVariant(files, "red");
                        AddTeamVariant(files, "blue");
                        // The blue torso picture becomes a palette TGA, the same form the corpus's
                        // PaletteTga case uses.
                        files[Dir + "v_blue_upper.tga"] =
                            TgaBytes(64, 64, Rgb{0, 0, 255}, {.Type = 1, .Bits = 8, .ColormapType = 1});
                      },
                      {{'E', Dir + "v_blue_upper.tga", "is a picture the game cannot read"}}}),
    [](const auto& param) { return param.param.Name; });

} // namespace
} // namespace vendrimoor::test
