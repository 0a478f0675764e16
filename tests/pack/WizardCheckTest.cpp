// The wizard's skin checked as "Create" will leave it: the chosen icon in place of any
// earlier one, and with an archive, the files of the archive list as the archive holds
// them, where names match without regard to letter case.

#include "pack/WizardCheck.h"

#include "TestPictures.h"
#include "support/Md3Builder.h"
#include "support/TestPlayer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vendrimoor::test {
namespace {

namespace fs = std::filesystem;

constexpr Rgb Grey{90, 90, 90};

struct WizardCase {
  const char* Name;
  const char* SkinImage;  // the image name the skins give
  const char* OldIcon;    // "" for none, "palette" for one the game cannot read
  const char* ChosenIcon; // the file chosen in the window; "" for none
  bool Archive;
  const char* Expected;   // "clean", or the start of the first finding's line
};

void PrintTo(const WizardCase& c, std::ostream* out) {
  *out << c.Name;
}

// The model m of one surface a part, whose skin s names skinImage, and the wizard's state
// for that skin.
WizardState WholeSkin(const fs::path& base, const std::string& skinImage) {
  const fs::path model = base / "models/players/m";
  const std::pair<const char*, const char*> parts[] = {
      {"head", "h_head"}, {"upper", "u_torso"}, {"lower", "l_legs"}};
  for (const auto& [part, surface] : parts) {
    TestModel md3;
    md3.Surfaces = {Square(8, surface)};
    PutFile(model / (std::string(part) + ".md3"), BuildMd3(md3));
    PutFile(model / (std::string(part) + "_s.skin"),
            std::string(surface) + ",models/players/m/" + skinImage + "\r\n");
  }
  PutFile(model / "animation.cfg", test::Animations());
  PutFile(model / "body.tga", TgaBytes(64, 64, Grey));
  PutFile(model / "pick.tga", TgaBytes(64, 64, Grey));
  PutFile(model / "ICON_s.TGA", TgaBytes(64, 64, Grey));
  // The model's own team skins, as every model of the game has them.
  for (const std::string team : {"red", "blue"}) {
    for (const auto& [part, surface] : parts) {
      PutFile(model / (std::string(part) + "_" + team + ".skin"),
              std::string(surface) + ",models/players/m/body.tga\r\n");
    }
    PutFile(model / ("icon_" + team + ".tga"), TgaBytes(64, 64, Grey));
  }

  WizardState state;
  state.BaseDir = base.string();
  state.ModelName = "m";
  state.SkinName = "s";
  state.PartCodes[0] = "up";
  state.PartNames[0] = "upper";
  state.SlotCodes[0] = "s1";
  state.SlotImages[0] = "body.tga";
  return state;
}

class WizardCheck : public testing::TestWithParam<WizardCase> {};

TEST_P(WizardCheck, JudgesTheSkinAsCreateWillLeaveIt) {
  const WizardCase& c = GetParam();
  TempDir dir;
  const fs::path base = dir / "baseq3";
  const fs::path model = base / "models/players/m";
  const WizardState state = WholeSkin(base, c.SkinImage);
  if (std::string(c.OldIcon) == "palette") {
    PutFile(model / "icon_s.tga", TgaBytes(64, 64, Grey, {.Type = 1, .Bits = 8, .ColormapType = 1}));
  }
  WizardChoices choices;
  if (*c.ChosenIcon != '\0') {
    choices.Icon = model / c.ChosenIcon;
  }
  choices.Archive = c.Archive;

  const auto findings = CheckWizardSkin(state, choices).Findings;
  const std::string first = findings.empty() ? "clean" : FindingLine(findings.front());
  EXPECT_EQ(first.substr(0, std::string(c.Expected).size()), c.Expected) << first;
}

// A skin without team variants: in team games the players wear the model's own team skins.
constexpr const char* NoTeamVariants =
    "warning: models/players/m/upper_s_red.skin: is missing, as are the other parts' red files";

const WizardCase Cases[] = {
  // An image named in other letter case: loose files match it as written, an archive not.
  {"LetterCaseLoose", "BODY.tga", "", "pick.tga", false,
   "error: models/players/m/head_s.skin: names \"models/players/m/BODY.tga\", which the game cannot find"},
  {"LetterCaseInTheArchive", "BODY.tga", "", "pick.tga", true, NoTeamVariants},
  // The chosen icon takes the place of an earlier one the game could not read.
  {"ChosenIconReplacesTheOldOne", "body.tga", "palette", "pick.tga", true, NoTeamVariants},
  {"OldIconWithoutAChoice", "body.tga", "palette", "", false,
   "error: models/players/m/icon_s.tga: is a picture the game cannot read"},
  // A chosen icon that already has the icon's name in other letter case keeps its name:
  // found in the archive, not loose.
  {"IconInOtherCaseLoose", "body.tga", "", "ICON_s.TGA", false, "error: models/players/m/icon_s.tga: is missing"},
  {"IconInOtherCaseInTheArchive", "body.tga", "", "ICON_s.TGA", true, NoTeamVariants},
};

INSTANTIATE_TEST_SUITE_P(Cases, WizardCheck, testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.Name); });

// With both variants made (their .skin files written in the team step), the report judges
// the team icons Create is about to copy from the chosen icon, and finds nothing.
TEST(WizardCheckTeams, JudgesTheTeamIconsCreateWillCopy) {
  TempDir dir;
  const fs::path base = dir / "baseq3";
  const fs::path model = base / "models/players/m";
  WizardState state = WholeSkin(base, "body.tga");
  for (const std::string team : {"red", "blue"}) {
    PutFile(model / ("lower_s_" + team + ".skin"), "l_legs,models/players/m/body.tga\r\n");
    PutFile(model / ("upper_s_" + team + ".skin"), "u_torso,models/players/m/body.tga\r\n");
    PutFile(model / "s" / ("head_" + team + ".skin"), "h_head,models/players/m/body.tga\r\n");
  }
  state.Teams[RedTeamIndex].Made = true;
  state.Teams[BlueTeamIndex].Made = true;
  WizardChoices choices;
  choices.Icon = model / "pick.tga";
  for (const bool archive : {false, true}) {
    choices.Archive = archive;
    const WizardCheckResult checked = CheckWizardSkin(state, choices);
    EXPECT_TRUE(checked.Findings.empty())
        << (checked.Findings.empty() ? "" : FindingLine(checked.Findings.front()));
  }
  // Without an icon in place or chosen, the team's own icon is missing.
  choices = {};
  const WizardCheckResult missing = CheckWizardSkin(state, choices);
  ASSERT_FALSE(missing.Findings.empty());
}

// An icon chosen from anywhere is named as chosen and where "Create" copies it, in the
// findings and in the files judged; one that already is the icon keeps its game path.
TEST(WizardCheckNames, TheChosenIconAndWhereItIsCopied) {
  TempDir dir;
  const fs::path base = dir / "baseq3";
  const WizardState state = WholeSkin(base, "body.tga");
  const fs::path art = dir / "art" / "wide.tga";
  PutFile(art, TgaBytes(8, 4, Grey));
  WizardChoices choices;
  choices.Icon = art;
  const std::string named = art.string() + " (copied to models/players/m/icon_s.tga)";

  const WizardCheckResult wide = CheckWizardSkin(state, choices);
  // After it, the two warnings of a skin without team variants.
  ASSERT_EQ(wide.Findings.size(), 3u);
  EXPECT_EQ(FindingLine(wide.Findings[1]).substr(0, std::string(NoTeamVariants).size()),
            NoTeamVariants);
  EXPECT_EQ(FindingLine(wide.Findings[0]),
            "warning: " + named + ": is 8 x 4 pixels: the game shows icons at 64 x 64, so it is "
            "scaled and looks blurred; 64 x 64 or 128 x 128 is drawn without loss.");
  const std::vector<std::string> judged = {
      "models/players/m/animation.cfg", "models/players/m/head_s.skin",
      "models/players/m/body.tga",      "models/players/m/upper_s.skin",
      "models/players/m/lower_s.skin",  named};
  EXPECT_EQ(wide.JudgedFiles, judged);

  // The chosen file has the icon's name (in other letter case), so nothing is copied: the
  // archive holds it under its own name.
  choices.Icon = base / "models/players/m/ICON_s.TGA";
  choices.Archive = true;
  const WizardCheckResult same = CheckWizardSkin(state, choices);
  ASSERT_EQ(same.Findings.size(), 2u);
  EXPECT_EQ(FindingLine(same.Findings[0]).substr(0, std::string(NoTeamVariants).size()),
            NoTeamVariants);
  ASSERT_FALSE(same.JudgedFiles.empty());
  EXPECT_EQ(same.JudgedFiles.back(), "models/players/m/ICON_s.TGA");
}

} // namespace
} // namespace vendrimoor::test
