// Fuzz target for the MD3 reader: any bytes give a model or a ModelError, and a model that
// reads can be posed and interpolated at every frame without reading outside it.

#include "model/Md3.h"
#include "model/ModelError.h"
#include "model/Player.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vendrimoor;
  try {
    const Md3Model model =
        ReadMd3(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.md3");
    PlayerModels models{model, model, model};
    const int last = model.frameCount() - 1;
    const PlayerPose pose = PosePlayer(models, {0, last, 0.5f}, {last, last + 1, 0.25f});
    SurfaceMesh mesh;
    for (const Md3Surface& surface : model.Surfaces) {
      LerpSurface(surface, DrawnFrames(model, pose.Torso.Frames), mesh);
    }
    PlayerBounds(models, pose);
  } catch (const ModelError&) {
  }
  return 0;
}
