/*
 * Draws the scene once for each requested turn in an offscreen OpenGL context of its own, and
 * returns either all the pictures or none with an error. The context must exist before the
 * renderer is built from its resolver, and the scene is bound before any image is drawn. The
 * framing bounds are taken from the pose once, so every turn shares one frame and only the
 * camera's orbit angle changes.
 */
#include "render/TurnedPictures.h"

#include "render/Camera.h"
#include "render/OffscreenContext.h"
#include "render/PlayerRenderer.h"

namespace vendrimoor {

TurnedPictures DrawTurned(const PlayerScene& scene, const PlayerPose& pose, QSize size,
                          const std::vector<double>& turns) {
  OffscreenContext context;
  if (!context.ok()) {
    return {{}, context.error()};
  }
  PlayerRenderer renderer(context.resolver());
  if (!renderer.ok()) {
    return {{}, renderer.error()};
  }
  renderer.setScene(&scene);
  const Bounds bounds = PlayerBounds(scene.Files.Models, pose);
  TurnedPictures drawn;
  for (const double turned : turns) {
    // The model turned to its left is the camera moved round to its right.
    const OrbitCamera camera = FrontCamera(bounds, static_cast<float>(-turned));
    drawn.Pictures.push_back(renderer.renderImage(pose, OrbitView(camera, size), size));
    // A null image for any turn discards the pictures already drawn, so Pictures stays empty
    // whenever Error is set.
    if (drawn.Pictures.back().isNull()) {
      return {{}, "OpenGL cannot draw a picture of " + std::to_string(size.width()) + "x" +
                      std::to_string(size.height())};
    }
  }
  return drawn;
}

} // namespace vendrimoor
