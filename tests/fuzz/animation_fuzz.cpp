// Fuzz target for animation.cfg: any text gives sequences or a ModelError, and the frames
// of every sequence can be computed at any time.

#include "model/Animation.h"
#include "model/ModelError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vendrimoor;
  try {
    const AnimationConfig config = ParseAnimationConfig(
        std::string_view(reinterpret_cast<const char*>(data), size), "animation.cfg");
    for (const Animation& animation : config.Animations) {
      for (double ms : {0.0, 1.0, 999.5, 1e7}) {
        PoseAt(animation, ms);
      }
    }
  } catch (const ModelError&) {
  }
  return 0;
}
