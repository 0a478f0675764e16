/*
 * Tests how slider positions become profile values. AttributeTenths rounds a position to tenths
 * with exact halves going to the even neighbour, and clamps it to 0–10. AttributeText then formats
 * those tenths under three rules. MakeBotProfile puts ten attribute sliders and nine weapon
 * sliders into named fields, clamping weapons to 0–100.
 */
#include "bot/BotProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace vendrimoor {
namespace {

// One row per position: the tenths, then the text under the attack, fraction and reaction rules.
struct TextCase {
  int position;
  int tenths;
  std::string attack;
  std::string fraction;
  std::string reaction;
};

// Names a case by its position in gtest messages.
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << "position " << c.position;
}

class AttributeTextTest : public testing::TestWithParam<TextCase> {};

// From the table, the attack rule always shows one decimal ("0.0", "1.0"). The fraction rule drops
// it at the ends ("0", "1"). The reaction rule gives half the tenths: 7 tenths gives "3.5", and 4
// gives "2" with no decimal.
TEST_P(AttributeTextTest, givesTheTenthsAndTheTextOfEachRule) {
  const auto& c = GetParam();
  EXPECT_EQ(AttributeTenths(c.position), c.tenths);
  EXPECT_EQ(AttributeText(AttributeRule::Attack, c.position), c.attack);
  EXPECT_EQ(AttributeText(AttributeRule::Fraction, c.position), c.fraction);
  EXPECT_EQ(AttributeText(AttributeRule::Reaction, c.position), c.reaction);
}

// Every exact half goes to the even neighbour; the ends and a few plain values around them.
INSTANTIATE_TEST_SUITE_P(Positions, AttributeTextTest, testing::Values(
  //       position tenths attack fraction reaction
  TextCase{  0,  0, "0.0", "0",   "0"},
  TextCase{  4,  0, "0.0", "0",   "0"},
  TextCase{  5,  0, "0.0", "0",   "0"},
  TextCase{  6,  1, "0.1", "0.1", "0.5"},
  TextCase{ 14,  1, "0.1", "0.1", "0.5"},
  TextCase{ 15,  2, "0.2", "0.2", "1"},
  TextCase{ 25,  2, "0.2", "0.2", "1"},
  TextCase{ 30,  3, "0.3", "0.3", "1.5"},
  TextCase{ 35,  4, "0.4", "0.4", "2"},
  TextCase{ 45,  4, "0.4", "0.4", "2"},
  TextCase{ 50,  5, "0.5", "0.5", "2.5"},
  TextCase{ 55,  6, "0.6", "0.6", "3"},
  TextCase{ 57,  6, "0.6", "0.6", "3"},
  TextCase{ 65,  6, "0.6", "0.6", "3"},
  TextCase{ 70,  7, "0.7", "0.7", "3.5"},
  TextCase{ 75,  8, "0.8", "0.8", "4"},
  TextCase{ 85,  8, "0.8", "0.8", "4"},
  TextCase{ 94,  9, "0.9", "0.9", "4.5"},
  TextCase{ 95, 10, "1.0", "1",   "5"},
  TextCase{100, 10, "1.0", "1",   "5"},
  // Positions the window cannot produce are clamped to its range.
  TextCase{ -5,  0, "0.0", "0",   "0"},
  TextCase{140, 10, "1.0", "1",   "5"}));

// Slider order: attack, aim skill, aim accuracy, reaction, jumper, aggression, alertness,
// croucher, weapon jumping, grapple. Position 40 becomes 4 tenths and reaction "2"; 100 becomes
// weapon jumping "1"; 0 becomes grapple "0".
TEST(MakeBotProfileTest, putsEachSliderIntoItsOwnField) {
  const auto profile = MakeBotProfile("female", 5, {10, 20, 30, 40, 60, 70, 80, 90, 100, 0},
                                      {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(profile.botsex, "female");
  EXPECT_EQ(profile.RailColour, 5);
  EXPECT_EQ(profile.AttackSkill, "0.1");
  EXPECT_EQ(profile.AimSkill, "0.2");
  EXPECT_EQ(profile.AimAccuracy, "0.3");
  EXPECT_EQ(profile.ReactionTime, "2");
  EXPECT_EQ(profile.Jumper, "0.6");
  EXPECT_EQ(profile.Aggression, "0.7");
  EXPECT_EQ(profile.Alertness, "0.8");
  EXPECT_EQ(profile.Croucher, "0.9");
  EXPECT_EQ(profile.WeaponJumping, "1");
  EXPECT_EQ(profile.GrappleUser, "0");
  EXPECT_EQ(profile.Gauntlet, 1);
  EXPECT_EQ(profile.Machinegun, 2);
  EXPECT_EQ(profile.Shotgun, 3);
  EXPECT_EQ(profile.GrenadeLauncher, 4);
  EXPECT_EQ(profile.RocketLauncher, 5);
  EXPECT_EQ(profile.RailGun, 6);
  EXPECT_EQ(profile.LightningGun, 7);
  EXPECT_EQ(profile.PlasmaGun, 8);
  EXPECT_EQ(profile.Bfg10K, 9);
}

// An empty attribute list is accepted. Weapon values stay whole numbers, not rounded to tenths (57
// stays 57), and -1 and 101 clamp to 0 and 100.
TEST(MakeBotProfileTest, keepsWeaponValuesAndClampsThoseOutsideTheRange) {
  const auto profile = MakeBotProfile("it", 7, {}, {0, 100, 57, -1, 101, 0, 0, 0, 0});
  EXPECT_EQ(profile.botsex, "it");
  EXPECT_EQ(profile.RailColour, 7);
  EXPECT_EQ(profile.Gauntlet, 0);
  EXPECT_EQ(profile.Machinegun, 100);
  EXPECT_EQ(profile.Shotgun, 57);
  EXPECT_EQ(profile.GrenadeLauncher, 0);
  EXPECT_EQ(profile.RocketLauncher, 100);
}

} // namespace
} // namespace vendrimoor
