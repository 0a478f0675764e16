/*
 * Checks how an existing skin is read back into the wizard's choices for one body slot. SetUp
 * gives the model sarge one part and one slot, parsed from lines in memory, and writes a shader
 * script that declares a glow shader. read() builds a game file view rooted at baseq3 and indexes
 * the shader scripts in the engine's listing order. It then asks ReadSkinChoices what the "blue"
 * skin chose. Further tests check which skin file wins, how a model's skins are listed and where
 * each one comes from, and how a shipped skin file is found.
 */
#include "app/StartUp.h"
#include "engine/PlayerScene.h"
#include "platform/TextFile.h"
#include "skin/ExistingSkin.h"
#include "skin/ModelDescription.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::PutFile;
using test::TempDir;

// One body slot of sarge, read back from the skin blue's upper part.
class ExistingSkinTest : public testing::Test {
protected:
  void SetUp() override {
    StartUp(state, dir / "wizard");
    state.BaseDir = (dir / "baseq3").string();
    state.ModelName = "sarge";
    state.SkinName = "blue";
    // The part line ":upupper" gives code "up" and name "upper". The slot line "#02body" gives
    // slot code "02" and label "body". The last line ties part up and slot 02 to the text
    // "u_torso,models/players/sarge/", and what follows that text in the skin becomes the slot's
    // image.
    description = SplitLines(":upupper\r\n#02body\r\nup02u_torso,models/players/sarge/\r\n");
    ParseModelDescription(state, description);
    // The script declares models/players/sarge/glow. A skin line that names glow, with or without
    // ".tga", therefore counts as using sarge.shader.
    PutFile(base() / "scripts" / "sarge.shader",
            "models/players/sarge/glow\r\n{\r\n\t{\r\n\t\tmap models/players/sarge/a.tga\r\n\t}\r\n}\r\n");
  }
  fs::path base() const { return dir / "baseq3"; }
  fs::path sarge() const { return base() / "models" / "players" / "sarge"; }

  // The problems found while indexing the scripts are collected here and never checked.
  SkinChoices read() {
    const GameFiles game(GameLocation{{}, base()});
    std::vector<std::string> problems;
    const ShaderIndex scripts = LoadShaderScripts(
        [&](const std::string& directory, const std::string& extension) {
          return game.listInEngineOrder(directory, extension);
        },
        [&](const std::string& path) { return game.readFile(path); }, problems);
    return ReadSkinChoices(state, description, game, scripts, "blue");
  }

  TempDir dir;
  WizardState state;
  std::vector<std::string> description;
};

TEST_F(ExistingSkinTest, eachSlotTakesWhatFollowsTheDescriptionsTextInTheSkin) {
  struct Case {
    const char* skinLine;
    const char* image;  // "" when the slot is left to choose
    bool script;        // the shader's script is recorded, as "Use Shader" records it
  };
  // Matching ignores case, but the image keeps the skin's own spelling. A path outside the model's
  // directory, an empty file name or another surface leaves the slot open.
  const Case cases[] = {
      {"u_torso,models/players/sarge/body.tga", "body.tga", false},
      {"U_Torso,Models/Players/Sarge/Body.TGA", "Body.TGA", false},
      {"u_torso,models/players/sarge/glow", "glow.tga", true},
      {"u_torso,models/players/sarge/glow.tga", "glow.tga", true},
      {"u_torso,textures/other/body.tga", "", false},
      {"u_torso,models/players/sarge/", "", false},
      {"u_leg,models/players/sarge/body.tga", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skinLine);
    PutFile(sarge() / "upper_blue.skin", std::string(c.skinLine) + "\r\n");
    const SkinChoices choices = read();
    EXPECT_EQ(choices.Images[0], c.image);
    EXPECT_EQ(choices.Scripts, c.script ? std::vector<std::string>{"sarge.shader"}
                                        : std::vector<std::string>{});
    // A note is expected exactly when the slot is left open: for "" the test *c.image is 0, so one
    // note is expected.
    EXPECT_EQ(choices.Notes.size(), *c.image ? 0u : 1u);
  }
}

TEST_F(ExistingSkinTest, theFreeForAllSkinFileWinsAsInTheGame) {
  PutFile(sarge() / "upper_blue.skin", "u_torso,models/players/sarge/team.tga\r\n");
  // Both files exist, and the "_default" file's image is the one that must be chosen.
  PutFile(sarge() / "upper_blue_default.skin", "u_torso,models/players/sarge/ffa.tga\r\n");
  EXPECT_EQ(read().Images[0], "ffa.tga");
}

TEST_F(ExistingSkinTest, aSkinIsListedWithItsPlacesAndAGameSkinsNameIsFound) {
  for (const char* part : {"head", "upper", "lower"}) {
    PutFile(sarge() / (std::string(part) + "_blue.skin"), "");
  }
  // A name with only a head file is not counted as a skin by ListModelSkins.
  PutFile(sarge() / "head_half.skin", ""); // no upper or lower: not a skin the game shows
  // The archive adds red with a "_default" upper file and a lower file spelt "RED", and still
  // counts as one skin. Its head_blue.skin adds nothing new to blue's places.
  test::MakeArchive(base() / "pak0.pk3", {{"models/players/sarge/head_red.skin", ""},
                                          {"models/players/sarge/upper_red_default.skin", ""},
                                          {"models/players/sarge/lower_RED.skin", ""},
                                          {"models/players/sarge/head_blue.skin", ""}});
  const GameFiles game(GameLocation{{}, base()});
  const auto skins = ListModelSkins(game, "sarge");
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[0].Name, "blue");
  EXPECT_EQ(skins[0].Places, std::vector<std::string>{"loose files"});
  EXPECT_EQ(skins[1].Name, "red");
  EXPECT_EQ(skins[1].Places, std::vector<std::string>{"pak0.pk3"});

  // "Red" finds the archive's upper file despite the difference in case.
  EXPECT_EQ(ShippedSkinFile(game, state, "Red")->Path, "models/players/sarge/upper_red_default.skin");
  EXPECT_EQ(ShippedSkinFile(game, state, "blue")->Origin.Path, base() / "pak0.pk3")
      << "a loose file that wins does not make the archive's copy any less the game's";
  // "half" has no upper file, so no shipped skin file is found.
  EXPECT_FALSE(ShippedSkinFile(game, state, "half"));
}

} // namespace
} // namespace vendrimoor
