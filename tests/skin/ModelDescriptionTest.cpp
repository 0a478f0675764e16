/*
 * Tests loading a model description (.cfg) into the state's part and slot tables. Each test writes
 * the file below the start directory, or below the user's data directory. The tests cover where
 * the file is looked for and how part lines (':') and slot lines ('#') are read. They also cover
 * the 16-entry tables, the clearing between loads, a file that vanishes, and part names that
 * cannot become a .skin file name.
 */
#include "app/StartUp.h"
#include "platform/FileError.h"
#include "skin/ModelDescription.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

using test::PutFile;
using test::TempDir;

class ModelDescriptionTest : public testing::Test {
protected:
  void SetUp() override {
    StartUp(state, dir.path());
    state.ModelName = "sarge";
    // Without a state, ModelConfigPathFor gives the path relative to the start directory.
    state.ModelConfigPath = ModelConfigPathFor("sarge");
  }
  void Describe(std::string_view lines) { PutFile(dir / "cfgfiles" / "sarge.cfg", lines); }

  TempDir dir;
  WizardState state;
};

TEST_F(ModelDescriptionTest, isFoundBelowTheStartDirectory) {
  EXPECT_EQ(state.ModelConfigPath, "cfgfiles/sarge.cfg");
  // The file only has to exist: an empty one counts as present.
  EXPECT_FALSE(ModelDescriptionPresent(state));
  Describe("");
  EXPECT_TRUE(ModelDescriptionPresent(state));
}

TEST_F(ModelDescriptionTest, anInstalledWizardReadsTheUsersOwnDescriptionFirst) {
  state.UserDataDir = (dir / "user").string();
  // Without one of the user's own, the shipped one below the start directory.
  Describe(":hdshipped\r\n");
  // The user directory has no sarge.cfg yet, so the shipped path relative to the start directory
  // is chosen.
  EXPECT_EQ(ModelConfigPathFor(state, "sarge"), "cfgfiles/sarge.cfg");

  PutFile(dir / "user" / "cfgfiles" / "sarge.cfg", ":hdown\r\n");
  state.ModelConfigPath = ModelConfigPathFor(state, "sarge");
  EXPECT_EQ(state.ModelConfigPath, (dir / "user" / "cfgfiles" / "sarge.cfg").string());
  EXPECT_TRUE(ModelDescriptionPresent(state));
  LoadModelDescription(state);
  EXPECT_EQ(state.PartNames[0], "own");
  // Only a model the user has their own file for is redirected; "other" falls back to the shipped
  // path.
  EXPECT_EQ(ModelConfigPathFor(state, "other"), "cfgfiles/other.cfg");
}

TEST_F(ModelDescriptionTest, loadsPartsAndSlotsInLineOrderWithTextUnchanged) {
  // A part or slot line must start in the first column: two characters give the code and the rest
  // is kept as it is, blanks and tabs included. Indented lines, blank lines and part-slot lines
  // are not entered in the tables.
  Describe(":hdhead\r\n"
           "hd--tag_head,\r\n"
           "#s1 Body and legs \r\n"
           ":up upper \r\n"
           "ups1u_torso,\r\n"
           "  :xxnot a part\r\n"
           "\r\n"
           "#S1\tTorso\r\n"
           ":lo\r\n"
           "xx#yynot a slot\r\n");
  const auto load = LoadModelDescription(state);

  // Imagecount is the number of slots kept. Codes are compared with case, so "s1" and "S1" are two
  // slots.
  EXPECT_EQ(load.Imagecount, 2);
  EXPECT_EQ(load.DroppedPartLines, 0);
  EXPECT_EQ(load.DroppedSlotLines, 0);
  EXPECT_EQ(state.PartCodes[0], "hd");
  EXPECT_EQ(state.PartNames[0], "head");
  EXPECT_EQ(state.PartCodes[1], "up");
  EXPECT_EQ(state.PartNames[1], " upper ");
  EXPECT_EQ(state.PartCodes[2], "lo");
  EXPECT_EQ(state.PartNames[2], "");
  EXPECT_EQ(state.SlotCodes[0], "s1");
  EXPECT_EQ(state.SlotLabels[0], " Body and legs ");
  EXPECT_EQ(state.SlotCodes[1], "S1");
  EXPECT_EQ(state.SlotLabels[1], "\tTorso");
  // An unused part entry reads "" while an unused slot entry reads "##".
  for (int i = 3; i < TableSize; ++i) {
    EXPECT_EQ(state.PartCodes[i], "") << i;
  }
  for (int i = 2; i < TableSize; ++i) {
    EXPECT_EQ(state.SlotCodes[i], "##") << i;
  }
}

TEST_F(ModelDescriptionTest, aSecondLoadShowsNothingOfTheFirstModel) {
  // The first file ends its lines with LF only, and the second has no final line break. Both must
  // load fully.
  Describe(":aaA\n:bbB\n#s1one\n#s2two\n#s3three\n#s4four\n");
  EXPECT_EQ(LoadModelDescription(state).Imagecount, 4);
  Describe(":ccC\r\n#t1one\r\n#t2two");
  EXPECT_EQ(LoadModelDescription(state).Imagecount, 2);
  EXPECT_EQ(state.PartCodes[0], "cc");
  EXPECT_EQ(state.PartCodes[1], "");
  EXPECT_EQ(state.SlotCodes[1], "t2");
  EXPECT_EQ(state.SlotLabels[1], "two");
  EXPECT_EQ(state.SlotCodes[2], "##");
  EXPECT_EQ(state.SlotCodes[3], "##");
}

TEST_F(ModelDescriptionTest, passesOverShortLinesAndDropsWhatExceedsTheTables) {
  // ":", "#", ":a" and "#b" are too short to hold a two-character code. They are passed over and
  // not counted as dropped.
  std::string lines = ":\r\n#\r\n:a\r\n#b\r\n";
  for (int i = 0; i < 17; ++i) {
    lines += ":p" + std::string(1, char('a' + i)) + "part" + std::to_string(i) + "\r\n";
    lines += "#s" + std::string(1, char('a' + i)) + "slot" + std::to_string(i) + "\r\n";
  }
  // That makes 18 full part lines and 17 slot lines. With 16 entries each, 2 part lines and 1 slot
  // line are dropped, and Imagecount is 16.
  lines += ":zzextra\r\n";
  Describe(lines);
  // A stale value at the last index must be overwritten by the new load.
  state.PartNames[15] = "old";

  const auto load = LoadModelDescription(state);
  EXPECT_EQ(load.Imagecount, 16);
  EXPECT_EQ(load.DroppedPartLines, 2);
  EXPECT_EQ(load.DroppedSlotLines, 1);
  EXPECT_EQ(state.PartCodes[0], "pa");
  // Index 15 takes the letter 'a'+15, which is 'p', so the code is "pp".
  EXPECT_EQ(state.PartCodes[15], "pp");
  EXPECT_EQ(state.PartNames[15], "part15");
  EXPECT_EQ(state.SlotCodes[15], "sp");
  EXPECT_EQ(state.SlotLabels[15], "slot15");
}

TEST_F(ModelDescriptionTest, aFileWithoutPartsOrSlotsLeavesEmptyLists) {
  Describe("hd--tag_head,\r\n");
  EXPECT_EQ(LoadModelDescription(state).Imagecount, 0);
  EXPECT_EQ(state.PartCodes[0], "");
  EXPECT_EQ(state.SlotCodes[0], "##");
}

TEST_F(ModelDescriptionTest, aVanishedFileIsAnErrorNamingItAndClearsTheTables) {
  Describe(":hdhead\r\n#s1one\r\n");
  LoadModelDescription(state);
  // The file goes away after a good load. The failed reload must still leave both tables empty.
  std::filesystem::remove(dir / "cfgfiles" / "sarge.cfg");
  try {
    LoadModelDescription(state);
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "cfgfiles" / "sarge.cfg");
  }
  EXPECT_EQ(state.PartCodes[0], "");
  EXPECT_EQ(state.SlotCodes[0], "##");
}

// A part name becomes a .skin file name in the model directory: one that would put the file
// elsewhere, cut its name short or turn archive lines into wildcards refuses the description.
TEST_F(ModelDescriptionTest, refusesPartNamesAFileNameCannotHoldNamingTheLine) {
  using namespace std::string_literals;
  const struct {
    std::string partLine;
    const char* shown;
  } cases[] = {
      {":hd../../../../../head", "\"/\""},
      {":hd/tmp/evil", "\"/\""},
      {":hd..\\..\\head", "\"\\\""},
      {":hdhead\0.tga"s, "a control character (0x00)"},
      {":hdhead\x01", "a control character (0x01)"},
      {":hd*", "\"*\""},
      {":hd?", "\"?\""},
  };
  for (const auto& c : cases) {
    // The part line under test is the fourth line, which the error message has to name.
    Describe(":upupper\r\n#s1one\r\nhd--tag_head,\r\n" + c.partLine + "\r\n");
    try {
      LoadModelDescription(state);
      ADD_FAILURE() << c.partLine << " was accepted";
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), dir / "cfgfiles" / "sarge.cfg");
      // Printable characters are shown in quotes and control characters by their hex code.
      EXPECT_EQ(error.reason(), "line 4: the part name holds "s + c.shown +
                                    ", which cannot be part of a .skin file name");
    }
    // A refused description leaves no part or slot behind.
    EXPECT_EQ(state.PartCodes[0], "") << c.partLine;
    EXPECT_EQ(state.SlotCodes[0], "##") << c.partLine;
  }
  // Blanks, dots and the 8-bit code page's letters are names like any other.
  Describe(":hd..\r\n:up upper body #2.\r\n:lo\xE9t\xE9\r\n");
  LoadModelDescription(state);
  EXPECT_EQ(state.PartNames[0], "..");
  EXPECT_EQ(state.PartNames[1], " upper body #2.");
  EXPECT_EQ(state.PartNames[2], "\xE9t\xE9");
}

} // namespace
} // namespace vendrimoor
