#pragma once

// Small vector and axis types for model geometry, in the game's coordinates: x forward,
// y left, z up, units of the game's world.

#include <array>
#include <cmath>

namespace vendrimoor {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  friend bool operator==(Vec3, Vec3) = default;
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }

// The vector scaled to length 1; a zero vector stays zero.
inline Vec3 Normalized(Vec3 a) {
  const float length = Length(a);
  return length > 0 ? a * (1.0f / length) : a;
}

// Three axes: [0] forward, [1] left, [2] up, each in the parent's coordinates.
using Axes = std::array<Vec3, 3>;

inline constexpr Axes IdentityAxes{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};

// A place and a turn: a point of the child's space p lands at Origin + p.x * Axis[0] +
// p.y * Axis[1] + p.z * Axis[2].
struct Orientation {
  Vec3 Origin;
  Axes Axis = IdentityAxes;
};

inline Vec3 Transform(const Orientation& o, Vec3 p) {
  return o.Origin + o.Axis[0] * p.x + o.Axis[1] * p.y + o.Axis[2] * p.z;
}

// Turns a direction without moving it.
inline Vec3 Rotate(const Axes& axis, Vec3 d) {
  return axis[0] * d.x + axis[1] * d.y + axis[2] * d.z;
}

} // namespace vendrimoor
