/*
 * Tests the slot sequence. BeginSlotSequence loads the description and restarts at slot 0.
 * SlotPrompt words the request for the current slot. RecordSlotImage stores the image and moves
 * on, and it returns false once the last slot is filled. ClearSlotCodes resets the slot table.
 */
#include "app/StartUp.h"
#include "skin/SlotSequence.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

using test::PutFile;
using test::TempDir;

class SlotSequenceTest : public testing::Test {
protected:
  void SetUp() override {
    StartUp(state, dir.path());
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
  }
  int Begin(std::string_view lines) {
    PutFile(dir / "cfgfiles" / "sarge.cfg", lines);
    return BeginSlotSequence(state).Imagecount;
  }

  TempDir dir;
  WizardState state;
};

TEST_F(SlotSequenceTest, promptsForEachSlotWithTheBlankBeforeTheParenthesisOnlyAtFirst) {
  // A stale index from earlier use must be reset by Begin.
  state.SlotIndex = 7;
  const int count = Begin(":upupper\r\n#s1body\r\n#s2head\r\n#s3legs\r\n");
  ASSERT_EQ(count, 3);
  EXPECT_EQ(state.SlotIndex, 0);
  // With true as the third argument, the prompt has a blank before "(". The numbers are padded to
  // two characters, as in "File  1 of  3".
  EXPECT_EQ(SlotPrompt(state, count, true),
            "This model requires 3 image files. Please select the image file for the sarge "
            "models body (File  1 of  3).");
  // true means more slots remain. The same image may be given to several slots.
  EXPECT_TRUE(RecordSlotImage(state, "body.tga"));
  EXPECT_EQ(SlotPrompt(state, count, false),
            "This model requires 3 image files. Please select the image file for the sarge "
            "models head(File  2 of  3).");
  EXPECT_TRUE(RecordSlotImage(state, "body.tga"));
  EXPECT_EQ(SlotPrompt(state, count, false),
            "This model requires 3 image files. Please select the image file for the sarge "
            "models legs(File  3 of  3).");
  // The last slot still stores its image but returns false, and the index ends past it at 3.
  EXPECT_FALSE(RecordSlotImage(state, "legs.jpg"));
  EXPECT_EQ(state.SlotIndex, 3);
  EXPECT_EQ(state.SlotImages[0], "body.tga");
  EXPECT_EQ(state.SlotImages[1], "body.tga");
  EXPECT_EQ(state.SlotImages[2], "legs.jpg");
}

TEST_F(SlotSequenceTest, endsAfterTheLastSlotWhateverTheCount) {
  struct Case {
    const char* name;
    std::string lines;
    int recordsUntilDone;
  };
  std::string sixteen;
  for (int i = 0; i < 16; ++i) {
    sixteen += "#s" + std::string(1, char('a' + i)) + "slot\r\n";
  }
  // The "##" line stops the list after two slots. Even a description with no slots takes one
  // record before the sequence ends.
  const Case cases[] = {
    {"one slot", "#s1only\r\n", 1},
    {"sixteen slots", sixteen, 16},
    {"a ## slot line ends the list", "#s1one\r\n#s2two\r\n###hidden\r\n#s4four\r\n", 2},
    {"no slots", ":upupper\r\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.lines);
    for (int i = 1; i < c.recordsUntilDone; ++i) {
      EXPECT_TRUE(RecordSlotImage(state, "x.tga")) << "record " << i;
    }
    EXPECT_FALSE(RecordSlotImage(state, "x.tga"));
    // The index ends at the number of records made.
    EXPECT_EQ(state.SlotIndex, c.recordsUntilDone);
  }
  // Past the table nothing more is recorded.
  EXPECT_FALSE(RecordSlotImage(state, "y.tga"));
}

TEST_F(SlotSequenceTest, aModelWithoutSlotsStillPromptsOnce) {
  // This label is left from an earlier model and is not cleared by loading a description without
  // slots. The prompt shows it together with "of  0".
  state.SlotLabels[0] = "left from an earlier model";
  const int count = Begin(":upupper\r\n");
  EXPECT_EQ(SlotPrompt(state, count, true),
            "This model requires 0 image files. Please select the image file for the sarge "
            "models left from an earlier model (File  1 of  0).");
}

TEST_F(SlotSequenceTest, goingBackClearsTheSlotsAndAFewerSlotModelAsksOnlyForItsOwn) {
  Begin("#s1one\r\n#s2two\r\n#s3three\r\n");
  RecordSlotImage(state, "a.tga");
  // Every slot code reads "##" afterwards, whatever was loaded.
  ClearSlotCodes(state);
  for (const auto& code : state.SlotCodes) {
    EXPECT_EQ(code, "##");
  }
  // The new model has one slot, so its first record ends the sequence even though an image was
  // recorded before.
  EXPECT_EQ(Begin("#t1one\r\n"), 1);
  EXPECT_FALSE(RecordSlotImage(state, "b.tga"));
}

} // namespace
} // namespace vendrimoor
