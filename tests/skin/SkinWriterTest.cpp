/*
 * Tests WriteSkin, which writes one "<part>_<skin>.skin" file per part of the description into the
 * model directory. It also tests SkinLinesSoFar and SkinLines, which build a part's lines in
 * memory. Fill loads the description through BeginSlotSequence and records one image per slot in
 * order. After that, each written line comes from a part-slot line, with the slot's image
 * appended. The tests cover slot codes that repeat, the "##" end mark, stepping back and
 * forgetting choices, parts that share a name, rewriting, and write failures.
 */
#include "app/StartUp.h"
#include "platform/FileError.h"
#include "skin/SkinWriter.h"
#include "skin/SlotSequence.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

class SkinWriterTest : public testing::Test {
protected:
  void SetUp() override {
    StartUp(state, dir / "wizard");
    state.BaseDir = (dir / "baseq3").string();
    state.ModelName = "sarge";
    state.SkinName = "rust";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    // WriteSkin does not create this directory: the last test shows that a missing one is an
    // error.
    fs::create_directories(ModelDirectory(state));
  }
  // Loads the description and records the images for its slots in order.
  void Fill(std::string_view description, const std::vector<std::string>& images) {
    PutFile(dir / "wizard" / "cfgfiles" / "sarge.cfg", description);
    BeginSlotSequence(state);
    for (const auto& image : images) {
      RecordSlotImage(state, image);
    }
  }
  std::string Skin(const std::string& part) {
    return FileBytes(ModelDirectory(state) / (part + "_rust.skin"));
  }

  TempDir dir;
  WizardState state;
};

TEST_F(SkinWriterTest, writesEachPartsLinesWithTheChosenImages) {
  // The images go to the slots in order: s1 takes body.tga, s2 face.jpg, the second s1 Body2.TGA,
  // and "--" dash.tga. A line for s1 is therefore written once for each s1 slot. Lines with "--"
  // are copied without an image. Unknown slot codes, a part code in the wrong case and lines
  // shorter than four characters are not written.
  Fill(":upupper\r\n"
       ":hdhead\r\n"
       ":lolower\r\n"
       "#s1Body\r\n"
       "#s2Head\r\n"
       "#s1Body again\r\n"
       "#--never used\r\n"
       "up--tag_head,\r\n"
       "ups1u_torso,models/players/sarge/\r\n"
       "upzzu_nomatch,\r\n"
       "Ups1u_othercase,\r\n"
       "up--u_arm, \r\n"
       "hds2h_head,models/players/sarge/\r\n"
       "hd--\r\n"
       "hds2\r\n"
       "hds\r\n"
       "h\r\n"
       "hd\r\n"
       "up--models/players/sarge/\r\n",
       {"body.tga", "face.jpg", "Body2.TGA", "dash.tga"});
  WriteSkin(state);

  EXPECT_EQ(Skin("upper"), "tag_head,\r\n"
                           "u_torso,models/players/sarge/body.tga\r\n"
                           "u_torso,models/players/sarge/Body2.TGA\r\n"
                           "u_arm, \r\n"
                           "models/players/sarge/\r\n");
  EXPECT_EQ(Skin("head"), "h_head,models/players/sarge/face.jpg\r\n"
                          "\r\n"
                          "face.jpg\r\n");
  // A part with no lines still gets its file, left empty.
  EXPECT_TRUE(fs::exists(ModelDirectory(state) / "lower_rust.skin"));
  EXPECT_EQ(Skin("lower"), "");
}

TEST_F(SkinWriterTest, linesSoFarTakeTheModelsOwnLineForSlotsStillToFill) {
  // s3's surface u_gone is missing from the model's own lines, so no own line can stand in for it.
  const std::string description = ":upupper\r\n#s1Body\r\n#s2Arms\r\n#s3Gone\r\n"
                                  "up--tag_head,\r\n"
                                  "ups1u_torso,models/players/sarge/\r\n"
                                  "ups2U_Arm,models/players/sarge/\r\n"
                                  "ups3u_gone,models/players/sarge/\r\n";
  const std::vector<std::string> own = {"u_torso,models/players/sarge/default.tga",
                                        "u_arm,models/players/sarge/arm.tga", "tag_head,"};
  Fill(description, {"body.tga"});
  const std::vector<std::string> lines = SplitLines(description);
  // The third argument 0 selects the first part, upper. The filled s1 uses body.tga. The open s2
  // takes the own line whose surface matches "U_Arm" without regard to case, and the own line's
  // text is written. s3 has neither an image nor a matching own line, so it is left out.
  EXPECT_EQ(SkinLinesSoFar(state, lines, 0, own),
            (std::vector<std::string>{"tag_head,", "u_torso,models/players/sarge/body.tga",
                                      "u_arm,models/players/sarge/arm.tga"}));
  RecordSlotImage(state, "arms.tga");
  RecordSlotImage(state, "gone.tga");
  EXPECT_EQ(SkinLinesSoFar(state, lines, 0, own), SkinLines(state, lines, 0))
      << "with every slot filled the lines are the skin's";
}

TEST_F(SkinWriterTest, linesSoFarShowEveryChoiceAfterAStepBackAndNoneOnceForgotten) {
  const std::string description = ":upupper\r\n#s1Body\r\n#s2Arms\r\n"
                                  "ups1u_torso,models/players/sarge/\r\n"
                                  "ups2u_arm,models/players/sarge/\r\n";
  const std::vector<std::string> own = {"u_torso,models/players/sarge/default.tga",
                                        "u_arm,models/players/sarge/arm.tga"};
  Fill(description, {"body.tga", "arms.tga"});
  const std::vector<std::string> lines = SplitLines(description);
  // Two steps back reach slot 0, and a third is refused there.
  ASSERT_TRUE(StepBackSlot(state));
  ASSERT_TRUE(StepBackSlot(state));
  EXPECT_FALSE(StepBackSlot(state));
  EXPECT_EQ(state.SlotIndex, 0);
  // Stepping back moves the index but keeps the recorded images.
  EXPECT_EQ(SkinLinesSoFar(state, lines, 0, own), SkinLines(state, lines, 0))
      << "stepping back keeps the choices the view shows";
  ForgetSlotImages(state);
  // Once the images are forgotten, every slot falls back to the model's own line.
  EXPECT_EQ(SkinLinesSoFar(state, lines, 0, own), own);
}

TEST_F(SkinWriterTest, aFreeEntryBetweenUsedSlotsEndsTheSlotScan) {
  // A slot line with the code "##" marks the end of the slot list where it stands.
  Fill(":upupper\r\n#s1Body\r\n###Marked\r\n#s2Head\r\n"
       "ups1u_torso,\r\nup##u_marked,\r\nups2u_head,\r\nup--tag,\r\n",
       {"body.tga"});
  // "###Marked" gets the code "##" at index 1, so the slot scan stops there and s2 at index 2 is
  // never a slot. The lines "up##..." and "ups2..." are not written, even though image 2 is set.
  ASSERT_EQ(state.SlotCodes[1], "##");
  state.SlotImages[2] = "head.tga"; // as if the slot after the mark had an image
  WriteSkin(state);
  EXPECT_EQ(Skin("upper"), "u_torso,body.tga\r\ntag,\r\n");
}

TEST_F(SkinWriterTest, partsSharingANameEndWithTheLaterPartsLines) {
  // Both parts map to same_rust.skin. The later part is written last, so only its line remains.
  Fill(":aasame\r\n:bbsame\r\n#s1x\r\naa--first\r\nbbs1second,\r\n", {"img.tga"});
  WriteSkin(state);
  EXPECT_EQ(Skin("same"), "second,img.tga\r\n");
}

TEST_F(SkinWriterTest, writingAgainReplacesTheEarlierFiles) {
  Fill(":upupper\r\n#s1x\r\nups1surface,\r\n", {"old.tga"});
  // The second write replaces the file rather than adding to it.
  WriteSkin(state);
  Fill(":upupper\r\n#s1x\r\nups1surface,\r\n", {"new.tga"});
  WriteSkin(state);
  EXPECT_EQ(Skin("upper"), "surface,new.tga\r\n");
}

TEST_F(SkinWriterTest, aReadOnlySkinFileIsAnErrorAndEarlierPartsStayWritten) {
  // Parts are written in description order. upper succeeds, head fails, and lower is never
  // reached.
  Fill(":upupper\r\n:hdhead\r\n:lolower\r\n#s1x\r\nups1u,\r\nhds1h,\r\nlos1l,\r\n", {"a.tga"});
  const auto readOnly = ModelDirectory(state) / "head_rust.skin";
  PutFile(readOnly, "kept\r\n");
  // Leaving only the owner's read permission makes opening head_rust.skin for writing fail,
  // provided the test runs without rights that bypass permissions.
  fs::permissions(readOnly, fs::perms::owner_read);
  try {
    WriteSkin(state);
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), readOnly);
  }
  EXPECT_EQ(Skin("upper"), "u,a.tga\r\n");
  EXPECT_EQ(Skin("head"), "kept\r\n");
  EXPECT_FALSE(fs::exists(ModelDirectory(state) / "lower_rust.skin"));
}

TEST_F(SkinWriterTest, aMissingModelDirectoryIsAnErrorNamingTheFile) {
  Fill(":upupper\r\n#s1x\r\nups1u,\r\n", {"a.tga"});
  // The directory for "gone" was never created. The error names the first part's file.
  state.ModelName = "gone";
  try {
    WriteSkin(state);
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "baseq3" / "models" / "players" / "gone" / "upper_rust.skin");
  }
}

} // namespace
} // namespace vendrimoor
