#pragma once

// Where the view looks from: a camera that circles the player, and the matrices and light
// one picture is drawn with. Positions are in the player's space (the game's: x forward,
// y left, z up; the legs' origin 24 units above the floor).

#include "engine/Player.h"

#include <QColor>
#include <QMatrix4x4>
#include <QSize>

namespace vendrimoor {

struct ViewSetup {
  QMatrix4x4 Projection;
  QMatrix4x4 View;
  Vec3 LightDirection{1, 0, 0}; // towards the light, in the player's space
  // The game lights an image lit by the map's light grid with an ambient part and a
  // directed part (clamped to full brightness); the view uses a fixed light like it.
  float Ambient = 0.45f;
  float Directed = 0.65f;
  QColor Background{0, 0, 0, 0}; // transparent by default
};

struct OrbitCamera {
  Vec3 Target;
  float Yaw = 0;   // degrees round the player, counter-clockwise from above; 0 is in front
  float Pitch = 0; // degrees above the target's height
  float Distance = 120;
  float FovY = 40; // degrees

  Vec3 eye() const;
  Vec3 right() const; // the viewer's right and up, for moving the target sideways
  Vec3 up() const;
};

// A camera in front of the player (turned by yaw degrees) that shows the bounds whole.
OrbitCamera FrontCamera(const Bounds& bounds, float yaw = 0, float fovY = 40);

// The matrices for a picture of that size; the light comes from over the viewer's left
// shoulder, so the side in view is lit.
ViewSetup OrbitView(const OrbitCamera& camera, QSize size);

// A camera at eye looking at target, with the game's horizontal field of view (degrees).
ViewSetup LookAtView(Vec3 eye, Vec3 target, float fovX, QSize size);

// The head seen from its front, filling a square picture: for the skin's icon.
ViewSetup HeadIconView(const PlayerModels& models, const PlayerPose& pose, QSize size);

} // namespace vendrimoor
