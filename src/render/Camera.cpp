/*
 * Turns an orbit camera or a fixed eye into view and projection matrices and a light direction.
 * eye, right and up derive from Yaw and Pitch in degrees around Target, with z up. OrbitView uses
 * these vectors for lookAt and the light, FrontCamera chooses a distance that fits given bounds,
 * and HeadIconView frames the head along its own axes.
 */
#include "render/Camera.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vendrimoor {

namespace {

// Multiplies degrees into radians; dividing by it turns radians back into degrees.
constexpr float Degrees = static_cast<float>(std::numbers::pi / 180);

QVector3D Q(Vec3 v) {
  return {v.x, v.y, v.z};
}

float NearPlane(float distance, float radius) {
  // Halfway to the nearest point of a sphere of that radius, but never under 0.5: distance 120,
  // radius 64 gives 28.
  return std::max(0.5f, (distance - radius) * 0.5f);
}

Vec3 Center(const Bounds& b) {
  return (b.Mins + b.Maxs) * 0.5f;
}

float Radius(const Bounds& b) {
  // Half the box diagonal: bounds of 32 by 32 by 56 have a diagonal of 72, so the radius is 36.
  return Length(b.Maxs - b.Mins) * 0.5f;
}

} // namespace

Vec3 OrbitCamera::eye() const {
  const float yaw = Yaw * Degrees;
  const float pitch = Pitch * Degrees;
  // A point on a sphere round Target: yaw 0, pitch 0 gives Target + (Distance, 0, 0), in front of
  // the player on +x.
  return Target + Vec3{std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw),
                       std::sin(pitch)} *
                      Distance;
}

Vec3 OrbitCamera::right() const {
  const float yaw = Yaw * Degrees;
  // Facing the target from the eye, the right hand points a quarter turn clockwise.
  return {-std::sin(yaw), std::cos(yaw), 0};
}

Vec3 OrbitCamera::up() const {
  const float yaw = Yaw * Degrees;
  const float pitch = Pitch * Degrees;
  // Perpendicular to both the view direction and right; at pitch 0 it is (0, 0, 1), and it tilts
  // back as the pitch rises.
  return {-std::sin(pitch) * std::cos(yaw), -std::sin(pitch) * std::sin(yaw), std::cos(pitch)};
}

OrbitCamera FrontCamera(const Bounds& bounds, float yaw, float fovY) {
  OrbitCamera camera;
  camera.Target = Center(bounds);
  camera.Yaw = yaw;
  camera.FovY = fovY;
  // Far enough that a sphere round the bounds fits the height, with a little room.
  camera.Distance = std::max(1.0f, Radius(bounds) / std::sin(fovY * Degrees / 2) * 1.05f);
  return camera;
}

ViewSetup OrbitView(const OrbitCamera& camera, QSize size) {
  ViewSetup view;
  const Vec3 eye = camera.eye();
  view.View.lookAt(Q(eye), Q(camera.Target), Q(camera.up()));
  // A zero height would divide by zero, so aspect 1 is used instead.
  const float aspect = size.height() > 0 ? float(size.width()) / float(size.height()) : 1.0f;
  // The near plane assumes the player fits in 64 units round the target; the far plane reaches
  // 4096 beyond it.
  view.Projection.perspective(camera.FovY, aspect, NearPlane(camera.Distance, 64),
                              camera.Distance + 4096);
  view.LightDirection =
      Normalized(Normalized(eye - camera.Target) + camera.up() * 0.5f - camera.right() * 0.4f);
  return view;
}

ViewSetup LookAtView(Vec3 eye, Vec3 target, float fovX, QSize size) {
  ViewSetup view;
  view.View.lookAt(Q(eye), Q(target), QVector3D(0, 0, 1));
  const float aspect = size.height() > 0 ? float(size.width()) / float(size.height()) : 1.0f;
  // Horizontal field of view to vertical: fovX 90 at aspect 4/3 gives 2·atan(1 / 1.333) ≈ 73.7
  // degrees.
  const float fovY = 2 * std::atan(std::tan(fovX * Degrees / 2) / aspect) / Degrees;
  view.Projection.perspective(fovY, aspect, 4, 8192);
  view.LightDirection = Normalized(Normalized(eye - target) + Vec3{0, 0, 0.5f});
  return view;
}

ViewSetup HeadIconView(const PlayerModels& models, const PlayerPose& pose, QSize size) {
  const Bounds head = PartBounds(models.Head, pose.Head);
  const Orientation& place = pose.Head.Place;
  const Vec3 center = Center(head);
  const float fovY = 30;
  // Close enough that the head's bounds, seen from the front, just fill the picture.
  const Vec3 extent = head.Maxs - head.Mins;
  const float half = std::max({extent.y, extent.z, 1.0f}) * 0.5f;
  // The half size over tan 15° puts the bounds' front face where they fill the picture: half 8
  // gives about 29.9, plus half the depth.
  const float distance = half / std::tan(fovY * Degrees / 2) + extent.x * 0.5f;
  ViewSetup view;
  const Vec3 eye = center + Normalized(place.Axis[0]) * distance;
  view.View.lookAt(Q(eye), Q(center), Q(Normalized(place.Axis[2])));
  // Depth range of 64 either side of the head's centre distance; the height is at least 1 to avoid
  // dividing by zero.
  view.Projection.perspective(fovY, float(size.width()) / float(std::max(1, size.height())),
                              std::max(0.5f, distance - 64), distance + 64);
  view.LightDirection = Normalized(Normalized(place.Axis[0]) + Normalized(place.Axis[2]) * 0.5f);
  return view;
}

} // namespace vendrimoor
