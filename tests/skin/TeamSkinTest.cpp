/*
 * Tests WriteTeamSkins, which writes red and blue variants of a skin for each team marked Made. A
 * team's files follow the skin's description and images, except in slots whose picture the team
 * replaces. SetUp loads a three-part description and records legs.tga, body.tga and face.tga for
 * slots s1 to s3. The tests also check the list of team file names and the refusal of a skin name
 * that would lead out of the model directory.
 */
#include "app/StartUp.h"
#include "skin/SkinWriter.h"
#include "skin/SlotSequence.h"
#include "skin/TeamSkin.h"
#include "state/SafeName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

// The parts come in the order lower, upper, head. Slots s1 to s3 map to one surface each, and
// "up--tag_head," has no slot.
constexpr std::string_view Description = ":lolower\r\n:upupper\r\n:hdhead\r\n"
                                         "#s1Legs\r\n#s2Body\r\n#s3Face\r\n"
                                         "los1l_legs,models/players/sarge/\r\n"
                                         "up--tag_head,\r\n"
                                         "ups2u_torso,models/players/sarge/\r\n"
                                         "hds3h_head,models/players/sarge/\r\n";

class TeamSkinTest : public testing::Test {
protected:
  void SetUp() override {
    StartUp(state, dir / "wizard");
    state.BaseDir = (dir / "baseq3").string();
    state.ModelName = "sarge";
    state.SkinName = "rust";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    fs::create_directories(ModelDirectory(state));
    PutFile(dir / "wizard" / "cfgfiles" / "sarge.cfg", Description);
    BeginSlotSequence(state);
    for (const char* image : {"legs.tga", "body.tga", "face.tga"}) {
      RecordSlotImage(state, image);
    }
  }
  std::string Model(const std::string& name) { return FileBytes(ModelDirectory(state) / name); }
  // The names of every file in the model directory and below it.
  std::vector<std::string> ModelFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(ModelDirectory(state))) {
      // Paths are relative to the model directory, with '/' as separator. Directories such as
      // "rust" are listed too, and the list is sorted so the comparison does not depend on the
      // order of the directory listing.
      names.push_back(entry.path().lexically_relative(ModelDirectory(state)).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
  WizardState state;
};

TEST_F(TeamSkinTest, withoutVariantsNothingIsWrittenAndTheSkinsFilesAreAsAlways) {
  // No team is marked Made, so only the three plain skin files exist and no team names are
  // reported.
  WriteSkin(state);
  WriteTeamSkins(state);
  EXPECT_EQ(ModelFiles(),
            (std::vector<std::string>{"head_rust.skin", "lower_rust.skin", "upper_rust.skin"}));
  EXPECT_TRUE(TeamFileNames(state).empty());
}

TEST_F(TeamSkinTest, writesEachMadeTeamsFilesWithItsPicturesTheHeadsInTheSkinsFolder) {
  TeamVariant& red = VariantOf(state, Team::Red);
  red.Made = true;
  // Slot 1 (body) takes a team copy and slot 2 (face) another picture. Slot 0 keeps legs.tga from
  // the skin.
  red.Slots[1] = {TeamSlotKind::TeamCopy, "body_red.tga"};
  red.Slots[2] = {TeamSlotKind::OtherPicture, "face2.tga"};
  // The blue team keeps every picture of the skin.
  VariantOf(state, Team::Blue).Made = true;

  WriteTeamSkins(state);

  // The lower and upper files are named "<part>_<skin>_<team>.skin" beside the others. The head
  // file goes into a folder named after the skin, as head_<team>.skin.
  EXPECT_EQ(Model("lower_rust_red.skin"), "l_legs,models/players/sarge/legs.tga\r\n");
  EXPECT_EQ(Model("upper_rust_red.skin"),
            "tag_head,\r\nu_torso,models/players/sarge/body_red.tga\r\n");
  EXPECT_EQ(Model("rust/head_red.skin"), "h_head,models/players/sarge/face2.tga\r\n");
  EXPECT_EQ(Model("upper_rust_blue.skin"), "tag_head,\r\nu_torso,models/players/sarge/body.tga\r\n");
  EXPECT_EQ(Model("rust/head_blue.skin"), "h_head,models/players/sarge/face.tga\r\n");
  EXPECT_FALSE(fs::exists(ModelDirectory(state) / "head_rust_red.skin"))
      << "the game never looks for the head's file beside the others";
  // Each made team is listed in turn, red before blue. Its new pictures come first, then its
  // lower, upper and head files, then its icon. Blue replaces no picture, so it lists none.
  EXPECT_EQ(TeamFileNames(state),
            (std::vector<std::string>{"body_red.tga", "face2.tga", "lower_rust_red.skin",
                                      "upper_rust_red.skin", "rust/head_red.skin",
                                      "rust/icon_red.tga", "lower_rust_blue.skin",
                                      "upper_rust_blue.skin", "rust/head_blue.skin",
                                      "rust/icon_blue.tga"}));
}

TEST_F(TeamSkinTest, aTeamNotMadeWritesNothingWhateverItsChoices) {
  // Red is not made, so its team copy for slot 0 is ignored.
  VariantOf(state, Team::Red).Slots[0] = {TeamSlotKind::TeamCopy, "legs_red.tga"};
  TeamVariant& blue = VariantOf(state, Team::Blue);
  blue.Made = true;
  blue.Slots[0] = {TeamSlotKind::TeamCopy, "legs_blue.tga"};
  WriteTeamSkins(state);
  // Only blue's files are written, and the "rust" folder holds its head file.
  EXPECT_EQ(ModelFiles(), (std::vector<std::string>{"lower_rust_blue.skin", "rust",
                                                    "rust/head_blue.skin",
                                                    "upper_rust_blue.skin"}));
  EXPECT_EQ(Model("lower_rust_blue.skin"), "l_legs,models/players/sarge/legs_blue.tga\r\n");
}

TEST_F(TeamSkinTest, aSkinNameLeadingOutsideIsRefusedBeforeAnythingIsWritten) {
  VariantOf(state, Team::Red).Made = true;
  // This name leads out of the model directory. The refusal comes before any file or folder is
  // made.
  state.SkinName = "../../escape";
  EXPECT_THROW(WriteTeamSkins(state), NameOutsideDirectory);
  EXPECT_TRUE(ModelFiles().empty());
}

} // namespace
} // namespace vendrimoor
