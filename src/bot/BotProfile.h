#pragma once

// The choices of the bot window, turned into the texts and numbers of the game's bot files.
//
// Slider positions are whole numbers from 0 to 100. A position outside that range cannot
// come from the window; if one arrives anyway it is clamped to the nearest end (-5 counts
// as 0, 140 as 100), both for the attribute texts and for the weapon values, so the files
// always carry values the game accepts.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendrimoor {

// One bot as the bot files describe it. Made on the bot window's Accept and handed
// straight to WriteBotFiles.
struct BotProfile {
  std::string botsex = "male";   // "male", "female" or "it"
  std::int16_t RailColour = 0;   // 0 White, 1 Blue, 2 Green, 3 Cyan, 4 Red, 5 Magenta, 6 Yellow, 7 hidden
  std::string AttackSkill = "0.0";
  std::string AimSkill = "0";
  std::string AimAccuracy = "0";
  std::string ReactionTime = "0";
  std::string Jumper = "0";
  std::string Aggression = "0";
  std::string Alertness = "0";
  std::string Croucher = "0";
  std::string WeaponJumping = "0";
  std::string GrappleUser = "0";
  int Gauntlet = 0;
  int Machinegun = 0;
  int Shotgun = 0;
  int GrenadeLauncher = 0;
  int RocketLauncher = 0;
  int RailGun = 0;
  int LightningGun = 0;
  int PlasmaGun = 0;
  int Bfg10K = 0;
};

// The ten attribute sliders, in this order: AttackSkill, AimSkill, AimAccuracy,
// ReactionTime, Jumper, Aggression, Alertness, Croucher, WeaponJumping, GrappleUser.
using AttributePositions = std::array<int, 10>;
// The nine weapon sliders, in this order: Gauntlet, Machinegun, Shotgun, GrenadeLauncher,
// RocketLauncher, RailGun, LightningGun, PlasmaGun, Bfg10K.
using WeaponPositions = std::array<int, 9>;

// How an attribute's tenths become its text in the character file.
enum class AttributeRule {
  Attack,   // "0.0", "0.1" ... "0.9", "1.0": keeps ".0" at both ends
  Fraction, // "0", "0.1" ... "0.9", "1"
  Reaction, // half the tenths, in seconds: "0", "0.5", "1" ... "4.5", "5"
};

// A slider position in tenths: position / 10 rounded to the nearest whole number, an
// exact half going to the even neighbour (5 gives 0, 15 gives 2, 25 gives 2). 0 to 10.
int AttributeTenths(int position);

// The text a slider position gives under a rule. Always "." as the decimal point.
std::string AttributeText(AttributeRule rule, int position);

// Fills a profile from the bot window's choices. The gender word and the rail colour are
// copied; the weapon values are the (clamped) slider positions.
BotProfile MakeBotProfile(std::string_view gender, std::int16_t railColour,
                          const AttributePositions& attributes, const WeaponPositions& weapons);

} // namespace vendrimoor
