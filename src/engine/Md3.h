#pragma once

// The MD3 model format of the game: a header, frames (bounds), tags (named places that
// other models attach to, one set per frame), and surfaces, each with its shader names,
// triangles, texture coordinates and per-frame vertices in 1/64 units with packed normals.
// All numbers are little-endian.

#include "engine/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

inline constexpr int Md3Version = 15;

// The renderer refuses a whole model whose surface has 1000 vertices or more, or 2000
// triangles or more (its SHADER_MAX_VERTEXES and SHADER_MAX_INDEXES / 3). The format's
// other limits (qfiles.h: 1024 frames, 16 tags, 32 surfaces, 256 shaders) it does not check:
// it loads models over them, and so does ReadMd3.
inline constexpr int EngineMaxSurfaceVerts = 999;
inline constexpr int EngineMaxSurfaceTriangles = 1999;

// Vertex coordinates are stored as 16-bit integers in 1/64 units.
inline constexpr float Md3XyzScale = 1.0f / 64.0f;

struct Md3Frame {
  Vec3 Mins;
  Vec3 Maxs;
  Vec3 LocalOrigin;
  float Radius = 0;
  std::string Name;
};

struct Md3Tag {
  std::string Name;
  Orientation Place; // in the model's own space
};

struct Md3Vertex {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t Z = 0;
  std::uint16_t Normal = 0; // latitude in the high byte, longitude in the low byte
};

struct Md3Surface {
  std::string Name;                 // as stored; see SkinSurfaceName for the skin's name
  std::vector<std::string> Shaders; // the model's own shader names
  std::vector<std::array<int, 3>> Triangles; // vertex indexes, each below VertexCount
  std::vector<std::array<float, 2>> TexCoords; // one (s, t) per vertex; t runs down the image
  int VertexCount = 0;
  int FrameCount = 0; // the surface's own count, which may differ from the model's
  std::vector<Md3Vertex> Vertices; // FrameCount blocks of VertexCount vertices
};

struct Md3Model {
  std::string Name;
  std::vector<Md3Frame> Frames; // at least one
  int TagCount = 0;
  std::vector<Md3Tag> Tags; // Frames.size() blocks of TagCount tags
  std::vector<Md3Surface> Surfaces;

  int frameCount() const { return static_cast<int>(Frames.size()); }
};

// Reads an MD3 file held in memory. Every offset and count is checked against the file's
// size before it is used, so no count makes it allocate more than the file holds; a file
// the game would refuse, or that would make it read outside the file, throws ModelError
// naming fileName and the reason.
Md3Model ReadMd3(std::string_view bytes, const std::string& fileName);

// The name the game matches against a skin's lines for a surface name stored in a model:
// in lower case, and with a last "_" + one character (left over from the model tools,
// "u_torso_1") taken off, when the name is longer than two characters.
std::string SkinSurfaceName(std::string_view storedName);

// The unit normal packed into 16 bits: latitude and longitude, each in 256 steps of a turn.
Vec3 DecodeNormal(std::uint16_t packed);

} // namespace vendrimoor
