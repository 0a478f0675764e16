#pragma once

// A player model's animation.cfg: optional settings (sex, footsteps, headoffset, fixedlegs,
// fixedtorso), then one line of four numbers per animation sequence: first frame, number of
// frames (negative: played backwards), looping frames, frames per second. The legs-only
// sequences (LEGS_WALKCR to LEGS_TURN) count their frames in lower.md3, which lacks the
// torso-only frames: the game takes the difference between LEGS_WALKCR's and
// TORSO_GESTURE's first frames off each of them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

// The sequences in the file's order (the game's animNumber_t).
enum AnimationNumber : int {
  BOTH_DEATH1, BOTH_DEAD1, BOTH_DEATH2, BOTH_DEAD2, BOTH_DEATH3, BOTH_DEAD3,
  TORSO_GESTURE, TORSO_ATTACK, TORSO_ATTACK2, TORSO_DROP, TORSO_RAISE, TORSO_STAND,
  TORSO_STAND2,
  LEGS_WALKCR, LEGS_WALK, LEGS_RUN, LEGS_BACK, LEGS_SWIM, LEGS_JUMP, LEGS_LAND, LEGS_JUMPB,
  LEGS_LANDB, LEGS_IDLE, LEGS_IDLECR, LEGS_TURN,
  TORSO_GETFLAG, TORSO_GUARDBASE, TORSO_PATROL, TORSO_FOLLOWME, TORSO_AFFIRMATIVE,
  TORSO_NEGATIVE,
  AnimationCount
};

// The sequences a file must give; the six after them are optional and copy TORSO_GESTURE.
inline constexpr int RequiredAnimations = TORSO_GETFLAG;

// The game reads files of fewer bytes only.
inline constexpr std::size_t MaxAnimationFileSize = 20000 - 2;

// The sequence's name as the files' comments give it ("LEGS_IDLE").
std::string_view AnimationName(int number);

struct Animation {
  int FirstFrame = 0; // in the part's model (legs-only sequences already adjusted)
  int FrameCount = 0;
  int LoopFrames = 0; // the last LoopFrames frames repeat; 0 stops at the last frame
  int FrameLerp = 0;  // milliseconds per frame: 1000 / frames per second, cut to whole; 0 or
                      // below (a huge or negative rate) stands at the first frame
  bool Reversed = false;
};

enum class Sex { Male, Female, Neuter };
enum class Footsteps { Normal, Boot, Flesh, Mech, Energy };

struct AnimationConfig {
  std::array<Animation, AnimationCount> Animations{};
  Sex Gender = Sex::Male;
  Footsteps Steps = Footsteps::Normal;
  std::array<float, 3> HeadOffset{};
  bool FixedLegs = false;
  bool FixedTorso = false;
  std::vector<std::string> Warnings; // what the game would print and pass over
};

// Reads the file as the game does: numbers are a token's leading number, as the game's
// atoi and atof read them, whatever the locale ("12.5fps" is 12.5, "abc" is 0). Too few
// sequences or a file the game finds too long throws ModelError naming fileName, the line
// and the reason, as does a number beyond +-1000000 or a frame rate so close to zero that
// a frame would last longer than 1000000 ms: past what the game's arithmetic holds.
AnimationConfig ParseAnimationConfig(std::string_view text, const std::string& fileName);

// Two frames and the share of the older one in between (the game's backlerp): the picture
// at ms milliseconds into a sequence that started at 0, as the game's lerp frames give it.
struct FramePose {
  int OldFrame = 0;
  int Frame = 0;
  float BackLerp = 0; // 1 shows OldFrame alone, 0 shows Frame alone
};

FramePose PoseAt(const Animation& animation, double ms);

} // namespace vendrimoor
