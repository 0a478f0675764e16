/*
 * Checks how animation config text is read into its settings and its 25 sequences, and how PoseAt
 * picks frames over time. Config builds a file in the game's format, using CRLF line ends, tabs
 * and trailing comments. Most tests then edit one token and compare the parsed fields, the
 * warnings, or the file and reason of the ModelError thrown. Together they cover the game's
 * atoi/atof token reading, locale independence and the frame each pose shows.
 */
#include "engine/Animation.h"
#include "engine/ModelError.h"

#include "support/GermanLocale.h"

#include <gtest/gtest.h>

#include <clocale>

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
  // 1000 / 13 = 76.9, and the parser keeps 76.
  EXPECT_EQ(a[TORSO_GESTURE].FrameLerp, 76); // 1000 / 13, cut
  // The legs-only sequences lose the 63 torso-only frames (153 - 90).
  EXPECT_EQ(a[LEGS_WALKCR].FirstFrame, 90);
  // 234 - 63 = 171.
  EXPECT_EQ(a[LEGS_IDLE].FirstFrame, 171);
  // 1000 / 15 = 66.7, and the parser keeps 66.
  EXPECT_EQ(a[LEGS_RUN].FrameLerp, 66);
  EXPECT_EQ(a[LEGS_RUN].LoopFrames, 9);
  EXPECT_TRUE(a[LEGS_BACK].Reversed);
  // The count of -10 is stored as 10 with Reversed set.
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
  // The file is still read, and Sex::Neuter and FixedTorso are kept.
  ASSERT_EQ(config.Warnings.size(), 3u); // slippers, glow and "on"
  EXPECT_EQ(config.Warnings[0], "line 3: unknown footsteps \"slippers\"");
}

struct BadConfig {
  const char* name;
  std::string text;
  const char* reason;
};

class BadAnimationConfig : public testing::TestWithParam<BadConfig> {};

// Only ModelError is caught, so any other exception thrown by the parser fails the test through
// gtest.
TEST_P(BadAnimationConfig, IsRefusedWithFileLineAndReason) {
  try {
    ParseAnimationConfig(GetParam().text, "models/players/x/animation.cfg");
    FAIL() << "read without error";
  } catch (const ModelError& error) {
    EXPECT_EQ(error.file(), "models/players/x/animation.cfg");
    EXPECT_EQ(error.reason(), GetParam().reason);
  }
}

// When from is absent, find gives npos and the whole text is kept.
std::string Cut(const std::string& text, const std::string& from) {
  return text.substr(0, text.find(from));
}

// TinyRate gives 1000 / 0.0000001 = 1e10 ms a frame, and -0.0009 gives about 1.1e6 ms; both pass
// the 1000000 limit. TooLong's 20505 bytes are the 505 of Config() plus 20000 spaces. The last
// lambda turns each case's name field into its test name.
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
        // A frame would last over 1000000 ms: past what the game's arithmetic holds.
        BadConfig{"TinyRate", Config().replace(Config().find("13 //"), 2, "0.0000001"),
                  "line 12: the frame rate of TORSO_GESTURE (0.0000001) is too close to zero"},
        BadConfig{"TinyNegativeRate", Config().replace(Config().find("13 //"), 2, "-0.0009"),
                  "line 12: the frame rate of TORSO_GESTURE (-0.0009) is too close to zero"},
        BadConfig{"HugeFrame", Config().replace(Config().find("173 9 9"), 3, "2147483647"),
                  "line 21: 2147483647 is out of range (the first frame of LEGS_RUN)"},
        BadConfig{"HugeBackwardsCount", Config().replace(Config().find("-10 10 18"), 3, "-1000001"),
                  "line 22: -1000001 is out of range (the number of frames of LEGS_BACK)"},
        BadConfig{"MoreDigitsThanAnyInteger",
                  Config().replace(Config().find("9 9 15"), 1, "123456789012345678901234567890"),
                  "line 21: 123456789012345678901234567890 is out of range (the number of "
                  "frames of LEGS_RUN)"},
        BadConfig{"TooLong", Config() + std::string(20000, ' '),
                  "the file has 20505 bytes; the game reads animation files of at most 19998"}),
    [](const auto& param) { return std::string(param.param.name); });

// The game's atoi and atof take a token's leading number; the line is read, never refused.
TEST(AnimationConfig, NumbersAreTheTokensLeadingNumberAsInTheGame) {
  struct Case {
    const char* token;
    int whole;     // as the first frame of BOTH_DEAD1
    int frameLerp; // as its frames per second: 1000 / rate, cut
  };
  // "12.5fps" gives 1000 / 12.5 = 80; "-3" gives 1000 / -3 = -333, cut toward zero; ".5" gives
  // 2000. "abc" and "-0" give a rate of zero, counted as 1, so 1000. "1000000" gives 0.001 ms a
  // frame, cut to 0.
  const Case cases[] = {
      {"12", 12, 83},        {"12.5fps", 12, 80},  {"1x3", 1, 1000},    {"abc", 0, 1000},
      {"+5", 5, 200},        {"-3", -3, -333},     {"\" \t7\"", 7, 142}, {"1e3", 1, 1000},
      {".5", 0, 2000},       {"5.", 5, 200},       {"--5", 0, 1000},    {"+-5", 0, 1000},
      {"0x10", 0, 1000},     {"inf", 0, 1000},     {"nan", 0, 1000},    {"12,5", 12, 83},
      {"-0", 0, 1000},       {"1000000", 1000000, 0},
  };
  for (const Case& c : cases) {
    std::string text = Config();
    // The token becomes both the first frame and the rate of the second sequence, BOTH_DEAD1.
    text.replace(text.find("29 1 0 25"), 9, c.token + std::string(" 1 0 ") + c.token);
    const AnimationConfig config = ParseAnimationConfig(text, "animation.cfg");
    EXPECT_EQ(config.Animations[BOTH_DEAD1].FirstFrame, c.whole) << c.token;
    EXPECT_EQ(config.Animations[BOTH_DEAD1].FrameLerp, c.frameLerp) << c.token;
    // Shows that no token swallows or shifts the following line.
    EXPECT_EQ(config.Animations[BOTH_DEATH2].FirstFrame, 30) << c.token << ": the next line";
  }
  // A rate beyond a float's range is infinite as in the game: 0 ms a frame.
  std::string text = Config("headoffset 1.5x -.25 \"  +2\"\n");
  // The rate of BOTH_DEAD1 becomes 1 followed by 60 zeros, which is beyond a float's largest value
  // of about 3.4e38.
  text.replace(text.find("25\r\n30"), 2, "1" + std::string(60, '0'));
  const AnimationConfig config = ParseAnimationConfig(text, "animation.cfg");
  EXPECT_EQ(config.Animations[BOTH_DEAD1].FrameLerp, 0);
  // "1.5x" is read as far as the x, and the quoted "  +2" skips its spaces and sign.
  EXPECT_EQ(config.HeadOffset, (std::array<float, 3>{1.5f, -0.25f, 2}));
}

// Qt sets the C library's locale from the user's; a German one writes 12,5 for 12.5.
TEST(AnimationConfig, NumbersReadTheSameUnderAGermanLocale) {
  // The locale name is copied now, before UseGermanLocale can change it.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!test::UseGermanLocale()) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is neither installed nor can be made (Debian's locales)";
  }
  // The destructor puts the saved locale back on every way out of the test, including a failed
  // ASSERT.
  struct Restore {
    const std::string& locale;
    ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
  } restore{before};
  // Makes sure the switch really took effect before anything is parsed.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  std::string text = Config("headoffset 0.5 0 0\n");
  text.replace(text.find("13 //"), 2, "12.5");
  const AnimationConfig config = ParseAnimationConfig(text, "animation.cfg");
  // 80 means 12.5 was read whole. A reader that stops at the point would see 12 and give 83.
  EXPECT_EQ(config.Animations[TORSO_GESTURE].FrameLerp, 80);
  EXPECT_EQ(config.HeadOffset[0], 0.5f);
}

// FramePose is compared as OldFrame, Frame and BackLerp.
TEST(AnimationPose, FollowsTheGamesFramesAtTheSequencesRate) {
  // 100 ms a frame; frames 10..13, the last 2 loop.
  const Animation looping{10, 4, 2, 100, false};
  const Animation once{10, 3, 0, 100, false};
  const Animation backwards{10, 3, 3, 100, true};
  const Animation stopped{10, 3, 3, -333, false}; // a negative frame rate
  struct Case {
    const Animation& animation;
    double ms;
    FramePose expected;
  };
  // At 50 ms BackLerp is 0.5, halfway through the first 100 ms frame. The once sequence stays on
  // its last frame, 12, long after it ends. Stopped, with its negative frame time, still shows its
  // start at 500 ms.
  const Case cases[] = {
      {looping, 0, {10, 11, 1}},      {looping, 50, {10, 11, 0.5f}}, {looping, 300, {13, 12, 1}},
      {looping, 450, {12, 13, 0.5f}}, {looping, 500, {13, 12, 1}},   {once, 250, {12, 12, 0.5f}},
      {once, 10000, {12, 12, 1}},     {backwards, 0, {12, 11, 1}},
      {backwards, 250, {10, 12, 0.5f}}, {stopped, 500, {10, 11, 1}},
  };
  for (const Case& c : cases) {
    // PoseAt is given the elapsed time in milliseconds as a double.
    const FramePose pose = PoseAt(c.animation, c.ms);
    EXPECT_EQ(pose.OldFrame, c.expected.OldFrame) << c.ms;
    EXPECT_EQ(pose.Frame, c.expected.Frame) << c.ms;
    EXPECT_FLOAT_EQ(pose.BackLerp, c.expected.BackLerp) << c.ms;
  }
}

} // namespace
} // namespace vendrimoor
