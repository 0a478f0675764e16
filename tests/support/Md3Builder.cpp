/*
 * Serializes an in-memory model description into MD3 bytes for tests. BuildMd3 lays out the
 * 108-byte header, then the per-frame bounds, the tags frame by frame and each surface made by
 * SurfaceBytes, with every offset computed from the sizes of the parts before it. The
 * little-endian writers Int, Short, Float, Vector and Name underlie all of it. Square supplies a
 * ready one-frame quad. GetInt, PutInt and PutFloat read and patch fields of a built file at the
 * md3 offsets, so tests can break it on purpose.
 */
#include "support/Md3Builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vendrimoor::test {

namespace {

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void Int(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    out += static_cast<char>((u >> (8 * i)) & 0xFF);
  }
}

// Keeps the low 16 bits, so negative values come out in two's complement: -64 gives C0 FF.
void Short(std::string& out, std::int32_t value) {
  const auto u = static_cast<std::uint16_t>(value);
  out += static_cast<char>(u & 0xFF);
  out += static_cast<char>(u >> 8);
}

// Writes the float's bit pattern as a little-endian integer.
void Float(std::string& out, float value) {
  std::uint32_t u;
  std::memcpy(&u, &value, 4);
  Int(out, static_cast<std::int32_t>(u));
}

void Vector(std::string& out, Vec3 v) {
  Float(out, v.x);
  Float(out, v.y);
  Float(out, v.z);
}

// Fixed-size field padded with zero bytes; a longer name is cut to size and then has no
// terminating zero.
void Name(std::string& out, const std::string& name, std::size_t size) {
  std::string field = name.substr(0, size);
  field.resize(size, '\0');
  out += field;
}

std::string SurfaceBytes(const TestSurface& surface, int frames) {
  const auto verts = static_cast<std::int32_t>(surface.TexCoords.size());
  const auto triangles = static_cast<std::int32_t>(surface.Triangles.size());
  const auto shaders = static_cast<std::int32_t>(surface.Shaders.size());
  // A surface starts with its own 108-byte header. The parts after it are shaders (a 64-byte name
  // plus an index), triangles (three ints) and texture coordinates (two floats). Vertices follow
  // as four shorts per vertex per frame. For Square with one frame, triangles start at 176, st at
  // 200 and xyz at 232, and the surface ends at 264.
  const std::int32_t ofsShaders = 108;
  const std::int32_t ofsTriangles = ofsShaders + shaders * 68;
  const std::int32_t ofsSt = ofsTriangles + triangles * 12;
  const std::int32_t ofsXyz = ofsSt + verts * 8;
  const std::int32_t ofsEnd = ofsXyz + frames * verts * 8;
  std::string out = "IDP3";
  Name(out, surface.Name, 64);
  // Surface flags, zero.
  Int(out, 0);
  Int(out, frames);
  Int(out, shaders);
  Int(out, verts);
  Int(out, triangles);
  // The header gives the triangle offset before the shader offset, although the shaders are
  // written first.
  Int(out, ofsTriangles);
  Int(out, ofsShaders);
  Int(out, ofsSt);
  Int(out, ofsXyz);
  Int(out, ofsEnd);
  for (std::size_t i = 0; i < surface.Shaders.size(); ++i) {
    Name(out, surface.Shaders[i], 64);
    // Shader index, left at zero.
    Int(out, 0);
  }
  for (const auto& triangle : surface.Triangles) {
    for (int index : triangle) {
      Int(out, index);
    }
  }
  for (const auto& st : surface.TexCoords) {
    Float(out, st[0]);
    Float(out, st[1]);
  }
  for (int frame = 0; frame < frames; ++frame) {
    // A surface given fewer frames than the model keeps its last one.
    const auto& positions =
        surface.Positions[std::min(static_cast<std::size_t>(frame), surface.Positions.size() - 1)];
    for (const Vec3& p : positions) {
      // Coordinates are stored in sixty-fourths of a game unit, rounded: 1.5 becomes 96.
      Short(out, static_cast<std::int32_t>(std::lround(p.x * 64)));
      Short(out, static_cast<std::int32_t>(std::lround(p.y * 64)));
      Short(out, static_cast<std::int32_t>(std::lround(p.z * 64)));
      Short(out, surface.Normal);
    }
  }
  return out;
}

} // namespace

std::string BuildMd3(const TestModel& model) {
  // The tag count per frame is taken from the first frame's list.
  const int tagsPerFrame = model.Tags.empty() ? 0 : static_cast<int>(model.Tags[0].size());
  std::string frames;
  // Each frame takes 56 bytes: mins, maxs, a zero local origin, radius 1 and a 16-byte name
  // frame0, frame1 and so on.
  for (int i = 0; i < model.Frames; ++i) {
    Vector(frames, model.Mins);
    Vector(frames, model.Maxs);
    Vector(frames, {});
    Float(frames, 1);
    Name(frames, "frame" + std::to_string(i), 16);
  }
  std::string tags;
  for (const auto& frameTags : model.Tags) {
    // Each tag takes 112 bytes: a 64-byte name, the origin and three axis vectors.
    for (const TestTag& tag : frameTags) {
      Name(tags, tag.Name, 64);
      Vector(tags, tag.Origin);
      for (const Vec3& axis : tag.Axis) {
        Vector(tags, axis);
      }
    }
  }
  std::string surfaces;
  for (const TestSurface& surface : model.Surfaces) {
    // A surface whose Frames is 0 writes as many vertex frames as the model has.
    surfaces += SurfaceBytes(surface, surface.Frames > 0 ? surface.Frames : model.Frames);
  }
  // Frames start right after the 108-byte header. With one frame, no tags and one Square, tags and
  // surfaces both start at 164 and the file ends at 428.
  const auto ofsFrames = 108;
  const auto ofsTags = ofsFrames + static_cast<std::int32_t>(frames.size());
  const auto ofsSurfaces = ofsTags + static_cast<std::int32_t>(tags.size());
  const auto ofsEnd = ofsSurfaces + static_cast<std::int32_t>(surfaces.size());
  std::string out = "IDP3";
  // Version 15.
  Int(out, 15);
  Name(out, "test.md3", 64);
  // Header flags, zero.
  Int(out, 0);
  Int(out, model.Frames);
  Int(out, tagsPerFrame);
  Int(out, static_cast<std::int32_t>(model.Surfaces.size()));
  // The field between the surface count and the frame offset is zero.
  Int(out, 0);
  Int(out, ofsFrames);
  Int(out, ofsTags);
  Int(out, ofsSurfaces);
  Int(out, ofsEnd);
  return out + frames + tags + surfaces;
}

TestSurface Square(float half, const std::string& name) {
  TestSurface surface;
  surface.Name = name;
  surface.Shaders = {"textures/test/square"};
  // A viewer on +x facing the origin has +y on the right hand (the game's y points left of
  // a model facing +x). Corners as the viewer sees them: top left, top right, bottom right,
  // bottom left.
  surface.Positions = {{Vec3{0, -half, half}, Vec3{0, half, half}, Vec3{0, half, -half},
                        Vec3{0, -half, -half}}};
  // Texture coordinates run from 0,0 at the viewer's top left to 1,1 at the bottom right, in the
  // same corner order as the positions.
  surface.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Clockwise as the viewer sees them, as the game's models wind their front faces.
  surface.Triangles = {{0, 1, 2}, {0, 2, 3}};
  surface.Normal = 64; // latitude 0, longitude a quarter turn: +x
  return surface;
}

// Reads four bytes starting at at as a little-endian int; at + 4 must not pass the end of bytes.
std::int32_t GetInt(const std::string& bytes, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) {
    u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(u);
}

// Overwrites four bytes in place; the string's size does not change.
void PutInt(std::string& bytes, std::size_t at, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  }
}

void PutFloat(std::string& bytes, std::size_t at, float value) {
  std::uint32_t u;
  std::memcpy(&u, &value, 4);
  PutInt(bytes, at, static_cast<std::int32_t>(u));
}

} // namespace vendrimoor::test
