/*
 * Turns the bot window's slider positions into the profile's texts and numbers. Each attribute
 * position is clamped, rounded to tenths by AttributeTenths and written under its rule by
 * AttributeText; weapon positions are only clamped. MakeBotProfile reads fixed array slots, so the
 * slot order of AttributePositions and WeaponPositions decides which field each slider fills.
 */
#include "bot/BotProfile.h"

#include <algorithm>

namespace vendrimoor {

namespace {

int ClampPosition(int position) {
  return std::clamp(position, 0, 100);
}

// "0." and the digit, for tenths 1 to 9.
std::string Tenth(int tenths) {
  // Tenth(0) gives "0.0", and the Attack rule relies on that at its low end.
  return "0." + std::to_string(tenths);
}

} // namespace

int AttributeTenths(int position) {
  const int v = ClampPosition(position);
  // For example, 45 gives q 4 and r 5, and 4 is even, so the result is 4. 55 gives q 5 and r 5,
  // and 5 is odd, so the result is 6. 100 gives 10.
  const int q = v / 10;
  const int r = v % 10;
  if (r < 5) {
    return q;
  }
  if (r > 5) {
    return q + 1;
  }
  return q % 2 == 0 ? q : q + 1;
}

std::string AttributeText(AttributeRule rule, int position) {
  const int t = AttributeTenths(position);
  switch (rule) {
  case AttributeRule::Attack:
    return t == 10 ? "1.0" : Tenth(t);
  case AttributeRule::Fraction:
    return t == 0 ? "0" : t == 10 ? "1" : Tenth(t);
  case AttributeRule::Reaction:
    // Half the tenths with a .5 for odd counts: 7 tenths give "3.5", 10 give "5" and 0 give "0".
    return t % 2 == 0 ? std::to_string(t / 2) : std::to_string(t / 2) + ".5";
  }
  // Reached only by a rule value outside the three enumerators, which gives an empty text.
  return {};
}

BotProfile MakeBotProfile(std::string_view gender, std::int16_t railColour,
                          const AttributePositions& attributes, const WeaponPositions& weapons) {
  BotProfile profile;
  profile.botsex = std::string(gender);
  profile.RailColour = railColour;

  profile.AttackSkill = AttributeText(AttributeRule::Attack, attributes[0]);
  profile.AimSkill = AttributeText(AttributeRule::Fraction, attributes[1]);
  profile.AimAccuracy = AttributeText(AttributeRule::Fraction, attributes[2]);
  profile.ReactionTime = AttributeText(AttributeRule::Reaction, attributes[3]);
  profile.Jumper = AttributeText(AttributeRule::Fraction, attributes[4]);
  profile.Aggression = AttributeText(AttributeRule::Fraction, attributes[5]);
  profile.Alertness = AttributeText(AttributeRule::Fraction, attributes[6]);
  profile.Croucher = AttributeText(AttributeRule::Fraction, attributes[7]);
  profile.WeaponJumping = AttributeText(AttributeRule::Fraction, attributes[8]);
  profile.GrappleUser = AttributeText(AttributeRule::Fraction, attributes[9]);

  // Slot 1 is the machinegun and slot 2 the shotgun, matching WeaponPositions.
  profile.Gauntlet = ClampPosition(weapons[0]);
  profile.Machinegun = ClampPosition(weapons[1]);
  profile.Shotgun = ClampPosition(weapons[2]);
  profile.GrenadeLauncher = ClampPosition(weapons[3]);
  profile.RocketLauncher = ClampPosition(weapons[4]);
  profile.RailGun = ClampPosition(weapons[5]);
  profile.LightningGun = ClampPosition(weapons[6]);
  profile.PlasmaGun = ClampPosition(weapons[7]);
  profile.Bfg10K = ClampPosition(weapons[8]);
  return profile;
}

} // namespace vendrimoor
