#pragma once

// Writes MD3 models for tests: a description of frames, tags and surfaces in, the file's
// bytes out, laid out as the model tools lay them out (header, frames, tags, surfaces).

#include "engine/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vendrimoor::test {

struct TestTag {
  std::string Name;
  Vec3 Origin;
  std::array<Vec3, 3> Axis{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
};

struct TestSurface {
  std::string Name = "s_quad";
  std::vector<std::string> Shaders;
  std::vector<std::array<int, 3>> Triangles;
  std::vector<std::array<float, 2>> TexCoords;
  std::vector<std::vector<Vec3>> Positions; // one list per frame, in game units; missing
                                            // frames repeat the last
  std::uint16_t Normal = 0;                 // packed normal of every vertex
  int Frames = 0; // frames of vertices written, when not the model's (0)
};

struct TestModel {
  int Frames = 1;
  std::vector<std::vector<TestTag>> Tags; // one list per frame
  std::vector<TestSurface> Surfaces;
  Vec3 Mins{-1, -1, -1};
  Vec3 Maxs{1, 1, 1};
};

std::string BuildMd3(const TestModel& model);

// A square of side 2 * half in the y-z plane at x = 0, facing +x (towards a viewer on the
// +x axis), its texture filling it: top left of the image at the square's top left as the
// viewer sees it.
TestSurface Square(float half, const std::string& name = "s_quad");

// Byte offsets of the header's fields, for tests that break files.
namespace md3 {
inline constexpr int Version = 4;
inline constexpr int Frames = 76;
inline constexpr int Tags = 80;
inline constexpr int Surfaces = 84;
inline constexpr int OfsFrames = 92;
inline constexpr int OfsTags = 96;
inline constexpr int OfsSurfaces = 100;
inline constexpr int OfsEnd = 104;
// Fields of a surface header, from the surface's start.
inline constexpr int SurfFrames = 72;
inline constexpr int SurfShaders = 76;
inline constexpr int SurfVerts = 80;
inline constexpr int SurfTriangles = 84;
inline constexpr int SurfOfsTriangles = 88;
inline constexpr int SurfOfsShaders = 92;
inline constexpr int SurfOfsSt = 96;
inline constexpr int SurfOfsXyz = 100;
inline constexpr int SurfOfsEnd = 104;
} // namespace md3

std::int32_t GetInt(const std::string& bytes, std::size_t at);
void PutInt(std::string& bytes, std::size_t at, std::int32_t value);
void PutFloat(std::string& bytes, std::size_t at, float value);

} // namespace vendrimoor::test
