// A skin with red and blue team variants made by the wizard's own writers, as its windows
// call them (the slots, the recoloured team copies, the team step's .skin files, Create's
// icons, archive list and archiver), shown by the real client in a team game on each team,
// loose and packed; and the same skin without variants, which the client shows in the
// model's own team skins and the check warns about.

#include "ColourCount.h"
#include "app/StartUp.h"
#include "pack/Archiver.h"
#include "pack/IconReadme.h"
#include "pack/WizardCheck.h"
#include "paint/PaintFiles.h"
#include "paint/Recolour.h"
#include "paint/TeamCopy.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "skin/SlotSequence.h"
#include "skin/TeamSkin.h"
#include "support/GameClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>

#include <cstdlib>
#include <iostream>

namespace vendrimoor::test {
namespace {

namespace fs = std::filesystem;

// The painter's picture: magenta, painted light to dark so that the shading must survive.
QImage PaintedPicture() {
  QImage picture(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int level = 200 + (55 * x) / 63;
      picture.setPixel(x, y, qRgb(level, 0, level));
    }
  }
  return picture;
}

struct Made {
  WizardState State;
  fs::path Home;   // the client's fs_homepath (OpenArena's place in a scratch home)
  fs::path Base;   // Home / baseoa
  fs::path Model;  // the model directory
};

// The skin "painted" of OpenArena's beret, written by the wizard's writers into a scratch
// game directory; with variants, both teams' team copies recoloured from the skin's picture.
void MakeSkin(Made& made, const fs::path& home, bool variants) {
  const char* dist = std::getenv("VENDRIMOOR_DIST_DIR");
  ASSERT_NE(dist, nullptr) << "VENDRIMOOR_DIST_DIR is not set";
  made.Home = home / ".openarena";
  made.Base = made.Home / "baseoa";
  WizardState& state = made.State;
  StartUp(state, dist);
  state.BaseDir = made.Base.string();
  state.ArchiverDir = dist;
  state.ModelName = "beret";
  state.SkinName = "painted";
  state.ModelConfigPath = ModelConfigPathFor("beret");
  made.Model = ModelDirectory(state);
  PutFile(made.Model / "painted.tga", EncodeTga24(PaintedPicture()));
  QImage icon(64, 64, QImage::Format_ARGB32);
  icon.fill(qRgba(255, 255, 0, 255));
  PutFile(made.Model / "myicon.tga", EncodeTga32(icon));

  // Image selection: the one picture for every slot.
  const DescriptionLoad description = BeginSlotSequence(state);
  for (int slot = 0; slot < description.Imagecount; ++slot) {
    RecordSlotImage(state, "painted.tga");
  }
  WriteSkin(state);

  // Team colours: the magenta moved to each team's hue.
  if (variants) {
    for (Team team : {Team::Red, Team::Blue}) {
      RecolourRule rule;
      rule.Marker = qRgb(255, 0, 255);
      rule.Tolerance = 20;
      rule.TargetHue = team == Team::Red ? RedTeamHue : BlueTeamHue;
      const auto copy = Recolour(LoadTeamSource(made.Model, "painted.tga"), rule);
      ASSERT_TRUE(copy);
      ASSERT_TRUE(WriteNewTeamCopy(made.Model, "painted.tga", team, *copy));
      TeamVariant& variant = VariantOf(state, team);
      variant.Made = true;
      for (int slot = 0; slot < description.Imagecount; ++slot) {
        variant.Slots[slot] = {TeamSlotKind::TeamCopy,
                               "painted_" + std::string(TeamName(team)) + ".tga"};
      }
    }
  }
  WriteTeamSkins(state);

  // Create: the icon and the team icons.
  CopyIcon(state, made.Model, "myicon.tga");
  CopyTeamIcons(state);
}

// Packs the skin with the real archiver, as Create does, waits for it, and takes the loose
// files away, so that only the archive holds the skin.
void Pack(Made& made) {
  WriteArchiveList(made.State, false, false);
  const ArchiverCommandLine command = ArchiverCommand(made.State, false);
  QStringList arguments;
  for (const std::string& argument : command.Arguments) {
    arguments << QString::fromStdString(argument);
  }
  QProcess archiver;
  archiver.setWorkingDirectory(QString::fromStdString(made.State.BaseDir));
  archiver.start(QString::fromStdString(command.Program.string()), arguments);
  ASSERT_TRUE(archiver.waitForFinished(60000));
  ASSERT_EQ(archiver.exitCode(), 0) << archiver.readAllStandardError().toStdString();
  ASSERT_TRUE(fs::exists(made.Base / "skin-beret-painted.pk3"));
  fs::remove_all(made.Base / "models");
  fs::remove(made.Base / "zipfilelist");
}

Colours Shown(const Made& made, const std::string& team) {
  ClientView view;
  view.PlayerModel = "beret/painted";
  view.Team = team;
  const ClientRun run = RunGameClient(made.Home, view);
  EXPECT_TRUE(run.Screenshot) << run.Output;
  if (!run.Screenshot) {
    return {};
  }
  const Colours seen = CountColours(ReadScreenshot(*run.Screenshot));
  std::cout << (team.empty() ? "free for all" : team) << ": red " << seen.Red << ", blue "
            << seen.Blue << ", magenta " << seen.Magenta << "\n";
  return seen;
}

class TeamVariantTest : public testing::TestWithParam<bool> {};

TEST_P(TeamVariantTest, theClientDrawsEachTeamsVariantLooseAndPacked) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  const bool packed = GetParam();
  TempDir home;
  Made made;
  MakeSkin(made, home.path(), true);
  if (packed) {
    Pack(made);
  }
  if (testing::Test::HasFatalFailure()) {
    return;
  }
  const Colours all = Shown(made, "");
  EXPECT_GT(all.Magenta, 500) << "free for all: the skin's own picture";
  const Colours red = Shown(made, "red");
  EXPECT_GT(red.Red, 500) << "the red team: the red copy";
  EXPECT_LT(red.Magenta, 50);
  const Colours blue = Shown(made, "blue");
  EXPECT_GT(blue.Blue, 500) << "the blue team: the blue copy";
  EXPECT_LT(blue.Magenta, 50);
}

INSTANTIATE_TEST_SUITE_P(Skin, TeamVariantTest, testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Packed" : "Loose"; });

TEST(NoTeamVariant, withoutVariantsTheClientDrawsTheStockTeamSkinsAndTheCheckWarns) {
  ASSERT_TRUE(GameClientInstalled()) << "the tests need Debian's ioquake3, openarena and xvfb";
  TempDir home;
  Made made;
  MakeSkin(made, home.path(), false);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  EXPECT_FALSE(fs::exists(made.Model / "painted"));
  EXPECT_FALSE(fs::exists(made.Model / "upper_painted_red.skin"));

  // The game directory in OpenArena's usual place below HOME pairs with the install.
  ::setenv("HOME", home.path().c_str(), 1);
  WizardChoices choices;
  choices.Icon = made.Model / "myicon.tga";
  const WizardCheckResult checked = CheckWizardSkin(made.State, choices);
  std::vector<std::string> team;
  for (const Finding& finding : checked.Findings) {
    if (finding.Sentence.find("in team games") != std::string::npos) {
      EXPECT_EQ(finding.Level, Severity::Warning);
      team.push_back(finding.File);
    }
  }
  EXPECT_EQ(team, (std::vector<std::string>{"models/players/beret/upper_painted_red.skin",
                                            "models/players/beret/upper_painted_blue.skin"}));

  const Colours all = Shown(made, "");
  EXPECT_GT(all.Magenta, 500);
  for (const std::string side : {"red", "blue"}) {
    const Colours stock = Shown(made, side);
    EXPECT_LT(stock.Magenta, 50) << side << ": the model's own team skin, not the painter's";
  }
}

} // namespace
} // namespace vendrimoor::test
