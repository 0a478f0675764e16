#pragma once

// Pictures of a player without a window: the scene at one pose, framed from the front as
// the 3D view frames it, with the model turned round by the given angles. For the render
// tool's pictures and turntables, and the showcase picture.

#include "engine/PlayerScene.h"

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

namespace vendrimoor {

struct TurnedPictures {
  std::vector<QImage> Pictures; // one for each turn; none when Error is set
  std::string Error;            // why OpenGL cannot draw them
};

// Draws the scene at pose once for each turn (degrees the model is turned to its left from
// facing the viewer), in an OpenGL context of its own.
TurnedPictures DrawTurned(const PlayerScene& scene, const PlayerPose& pose, QSize size,
                          const std::vector<double>& turns);

} // namespace vendrimoor
