#include "engine/Animation.h"
#include "engine/ModelError.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

// The 25 sequences of a typical model, with settings and comments as the files have them.
std::string Config(const std::string& settings = "sex f\nfootsteps boot\nheadoffset 0 1 -2\n") {
  return "// animation config file\r\n" + settings +
         "\r\n"
         "0\t30\t0\t25\t\t// BOTH_DEATH1\r\n29 1 0 25\r\n30 30 0 25\r\n59 1 0 25\r\n"
         "60 30 0 25\r\n89 1 0 25\r\n"
         "90 40 0 13 // TORSO_GESTURE\r\n"
         "130 6 0 15\r\n136 6 0 15\r\n142 5 0 20\r\n147 4 0 20\r\n"
         "151 1 0 15 // TORSO_STAND\r\n152 1 0 15\r\n"
         "153 8 8 20 // LEGS_WALKCR\r\n161 12 12 20\r\n173 9 9 15 // LEGS_RUN\r\n"
         "182 -10 10 18 // LEGS_BACK, backwards\r\n185 10 10 15\r\n"
         "202 8 0 15\r\n211 8 0 20\r\n219 9 0 15\r\n228 6 0 20\r\n"
         "234 10 10 10 // LEGS_IDLE\r\n244 10 10 10\r\n254 7 7 0 // LEGS_TURN, 0 fps\r\n";
}

TEST(AnimationConfig, ReadsSettingsAndSequencesWithTheLegsOffset) {
  const AnimationConfig config = ParseAnimationConfig(Config(), "animation.cfg");
  EXPECT_EQ(config.Gender, Sex::Female);
  EXPECT_EQ(config.Steps, Footsteps::Boot);
  EXPECT_EQ(config.HeadOffset, (std::array<float, 3>{0, 1, -2}));
  const auto& a = config.Animations;
  EXPECT_EQ(a[BOTH_DEATH1].FirstFrame, 0);
  EXPECT_EQ(a[TORSO_STAND].FirstFrame, 151);
  EXPECT_EQ(a[TORSO_GESTURE].FrameLerp, 76); // 1000 / 13, cut
  // The legs-only sequences lose the 63 torso-only frames (153 - 90).
  EXPECT_EQ(a[LEGS_WALKCR].FirstFrame, 90);
  EXPECT_EQ(a[LEGS_IDLE].FirstFrame, 171);
  EXPECT_EQ(a[LEGS_RUN].FrameLerp, 66);
  EXPECT_EQ(a[LEGS_RUN].LoopFrames, 9);
  EXPECT_TRUE(a[LEGS_BACK].Reversed);
  EXPECT_EQ(a[LEGS_BACK].FrameCount, 10);
  EXPECT_EQ(a[LEGS_TURN].FrameLerp, 1000); // 0 frames a second counts as 1
  // The six optional sequences copy TORSO_GESTURE.
  EXPECT_EQ(a[TORSO_NEGATIVE].FirstFrame, 90);
  EXPECT_EQ(a[TORSO_NEGATIVE].FrameCount, 40);
  EXPECT_TRUE(config.Warnings.empty());
}

TEST(AnimationConfig, UnknownWordsAndFootstepsAreWarningsAsInTheGame) {
  const AnimationConfig config =
      ParseAnimationConfig(Config("sex n\nfootsteps slippers\nfixedtorso\nglow on\n"), "a.cfg");
  EXPECT_EQ(config.Gender, Sex::Neuter);
  EXPECT_TRUE(config.FixedTorso);
  ASSERT_EQ(config.Warnings.size(), 3u); // slippers, glow and "on"
  EXPECT_EQ(config.Warnings[0], "line 3: unknown footsteps \"slippers\"");
}

struct BadConfig {
  const char* name;
  std::string text;
  const char* reason;
};

class BadAnimationConfig : public testing::TestWithParam<BadConfig> {};

TEST_P(BadAnimationConfig, IsRefusedWithFileLineAndReason) {
  try {
    ParseAnimationConfig(GetParam().text, "models/players/x/animation.cfg");
    FAIL() << "read without error";
  } catch (const ModelError& error) {
    EXPECT_EQ(error.file(), "models/players/x/animation.cfg");
    EXPECT_EQ(error.reason(), GetParam().reason);
  }
}

std::string Cut(const std::string& text, const std::string& from) {
  return text.substr(0, text.find(from));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnimationConfig,
    testing::Values(
        BadConfig{"Empty", "", "line 1: the file ends after 0 of the 25 animation lines the game "
                               "needs (BOTH_DEATH1 is missing)"},
        BadConfig{"TooFewLines", Cut(Config(), "234 10"),
                  "line 28: the file ends after 22 of the 25 animation lines the game needs "
                  "(LEGS_IDLE is missing)"},
        BadConfig{"ShortLine", Cut(Config(), "10 10 10 // LEGS_IDLE"),
                  "line 28: the line of LEGS_IDLE ends before its number of frames"},
        BadConfig{"NotANumber", Config() .replace(Config().find("173 9 9"), 3, "1x3"),
                  "line 21: \"1x3\" is not a whole number (the first frame of LEGS_RUN)"},
        BadConfig{"BadRate", Config().replace(Config().find("13 //"), 2, "ab"),
                  "line 12: \"ab\" is not a number (the frames per second of TORSO_GESTURE)"},
        BadConfig{"NegativeRate", Config().replace(Config().find("13 //"), 2, "-5"),
                  "line 12: the frame rate of TORSO_GESTURE is below zero"},
        BadConfig{"TinyRate", Config().replace(Config().find("13 //"), 2, "1e-9"),
                  "line 12: the frame rate of TORSO_GESTURE is too small"},
        BadConfig{"HugeFrame", Config().replace(Config().find("173 9 9"), 3, "2147483647"),
                  "line 21: 2147483647 is out of range (the first frame of LEGS_RUN)"},
        BadConfig{"TooLong", Config() + std::string(20000, ' '),
                  "the file has 20505 bytes; the game reads animation files of at most 19998"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AnimationPose, FollowsTheGamesFramesAtTheSequencesRate) {
  // 100 ms a frame; frames 10..13, the last 2 loop.
  const Animation looping{10, 4, 2, 100, false};
  const Animation once{10, 3, 0, 100, false};
  const Animation backwards{10, 3, 3, 100, true};
  struct Case {
    const Animation& animation;
    double ms;
    FramePose expected;
  };
  const Case cases[] = {
      {looping, 0, {10, 11, 1}},      {looping, 50, {10, 11, 0.5f}}, {looping, 300, {13, 12, 1}},
      {looping, 450, {12, 13, 0.5f}}, {looping, 500, {13, 12, 1}},   {once, 250, {12, 12, 0.5f}},
      {once, 10000, {12, 12, 1}},     {backwards, 0, {12, 11, 1}},
      {backwards, 250, {10, 12, 0.5f}},
  };
  for (const Case& c : cases) {
    const FramePose pose = PoseAt(c.animation, c.ms);
    EXPECT_EQ(pose.OldFrame, c.expected.OldFrame) << c.ms;
    EXPECT_EQ(pose.Frame, c.expected.Frame) << c.ms;
    EXPECT_FLOAT_EQ(pose.BackLerp, c.expected.BackLerp) << c.ms;
  }
}

} // namespace
} // namespace vendrimoor
