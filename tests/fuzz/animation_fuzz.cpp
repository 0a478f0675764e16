// Fuzz target for animation.cfg: any text gives sequences or a ModelError, and the frames
// of every sequence can be computed at any time.

#include "FuzzSupport.h"
#include "engine/Animation.h"
#include "engine/ModelError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const AnimationConfig config = ParseAnimationConfig(fuzz::Bytes(data, size), "animation.cfg");
    for (const Animation& animation : config.Animations) {
      // A negative frame rate reads as the game reads it: a negative time a frame.
      fuzz::Check(animation.FrameCount >= 0 && animation.FrameLerp >= -1000000 &&
                      animation.FrameLerp <= 1000000,
                  "a sequence has a negative length or a time a frame out of bounds");
      for (double ms : {0.0, 1.0, 999.5, 1e7}) {
        const FramePose pose = PoseAt(animation, ms);
        fuzz::Check(pose.BackLerp >= 0 && pose.BackLerp <= 1, "the share between frames is off");
      }
    }
  } catch (const ModelError&) {
  }
  return 0;
}
