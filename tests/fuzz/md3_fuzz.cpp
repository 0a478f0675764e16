// Fuzz target for the MD3 reader: any bytes give a model or a ModelError, and a model that
// reads can be posed and interpolated at every frame without reading outside it.

#include "FuzzSupport.h"
#include "engine/Md3.h"
#include "engine/ModelError.h"
#include "engine/Player.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const Md3Model model = ReadMd3(fuzz::Bytes(data, size), "fuzz.md3");
    for (const Md3Surface& surface : model.Surfaces) {
      fuzz::Check(surface.FrameCount >= 0 &&
                      surface.Vertices.size() ==
                          std::size_t(surface.FrameCount) * std::size_t(surface.VertexCount),
                  "a surface's vertices are not one block per frame");
      fuzz::Check(surface.TexCoords.size() == std::size_t(surface.VertexCount),
                  "a surface's texture coordinates are not one per vertex");
      for (const auto& triangle : surface.Triangles) {
        for (int corner : triangle) {
          fuzz::Check(corner >= 0 && corner < surface.VertexCount,
                      "a triangle names a vertex the surface lacks");
        }
      }
    }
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
