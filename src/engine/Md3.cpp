#include "engine/Md3.h"

#include "engine/ModelError.h"
#include "state/AsciiCase.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vendrimoor {

namespace {

// Sizes of the file's records, in bytes.
constexpr std::int64_t HeaderSize = 108;
constexpr std::int64_t FrameSize = 56;
constexpr std::int64_t TagSize = 112;
constexpr std::int64_t SurfaceHeaderSize = 108;
constexpr std::int64_t ShaderSize = 68;
constexpr std::int64_t TriangleSize = 12;
constexpr std::int64_t TexCoordSize = 8;
constexpr std::int64_t VertexSize = 8;
constexpr std::size_t NameSize = 64;
constexpr std::size_t FrameNameSize = 16;

// Reads little-endian values at checked places of one file.
class Reader {
public:
  Reader(std::string_view bytes, const std::string& fileName) : bytes_(bytes), file_(fileName) {}

  [[noreturn]] void fail(const std::string& reason) const { throw ModelError(file_, reason); }

  // Throws unless count records of size bytes from offset lie within [0, limit); with
  // nothing to read, the offset does not matter. Divides rather than multiplies, so that no
  // count overflows.
  void require(std::int64_t offset, std::int64_t count, std::int64_t size, std::int64_t limit,
               const std::string& what) const {
    if (count < 0 || size < 0 ||
        (count > 0 && size > 0 &&
         (offset < 0 || offset > limit || count > (limit - offset) / size))) {
      fail(what + " (" + std::to_string(count) + " of " + std::to_string(size) +
           " bytes at byte " + std::to_string(offset) + ") lie outside the model's " +
           std::to_string(limit) + " bytes");
    }
  }

  std::uint32_t u32(std::int64_t at) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  }
  std::int32_t i32(std::int64_t at) const { return static_cast<std::int32_t>(u32(at)); }
  std::uint16_t u16(std::int64_t at) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }
  std::int16_t i16(std::int64_t at) const { return static_cast<std::int16_t>(u16(at)); }
  void copy(std::int64_t at, void* out, std::size_t size) const {
    if (size > 0) { // an empty vector's data may be null, which memcpy must not see
      std::memcpy(out, bytes_.data() + at, size);
    }
  }

  float f32(std::int64_t at, const char* what) const {
    const std::uint32_t raw = u32(at);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    if (!std::isfinite(value)) {
      fail(std::string(what) + " holds a number that is not finite");
    }
    return value;
  }
  Vec3 vec3(std::int64_t at, const char* what) const {
    return {f32(at, what), f32(at + 4, what), f32(at + 8, what)};
  }

  // A name in a fixed field: up to its first NUL, at most the field's size.
  std::string name(std::int64_t at, std::size_t size) const {
    const std::string_view field = bytes_.substr(static_cast<std::size_t>(at), size);
    return std::string(field.substr(0, field.find('\0')));
  }

private:
  std::string_view bytes_;
  const std::string& file_;
};

std::string Count(std::int64_t n, const char* what) {
  return std::to_string(n) + " " + what;
}

void CheckCount(const Reader& in, std::int64_t n, const std::string& what) {
  if (n < 0) {
    in.fail("the number of " + what + " is negative (" + std::to_string(n) + ")");
  }
}

// dataBytes adds up the bytes the surfaces' shaders, triangles and vertices take. Offsets may
// point anywhere in the file, also into another surface's data; the sum stays within the
// file, so that surfaces sharing one block of vertices cannot make the copies many times
// larger than the file. Models from the model tools keep each surface's data apart.
Md3Surface ReadSurface(const Reader& in, std::int64_t start, std::int64_t limit, int index,
                       std::int64_t& dataBytes) {
  const std::string which = "surface " + std::to_string(index + 1);
  in.require(start, 1, SurfaceHeaderSize, limit, "the header of " + which);
  Md3Surface surface;
  surface.Name = in.name(start + 4, NameSize);
  const std::string named = which + (surface.Name.empty() ? "" : " (" + surface.Name + ")");

  const std::int64_t frames = in.i32(start + 72);
  const std::int64_t shaders = in.i32(start + 76);
  const std::int64_t verts = in.i32(start + 80);
  const std::int64_t triangles = in.i32(start + 84);
  const std::int64_t ofsTriangles = in.i32(start + 88);
  const std::int64_t ofsShaders = in.i32(start + 92);
  const std::int64_t ofsSt = in.i32(start + 96);
  const std::int64_t ofsXyz = in.i32(start + 100);

  CheckCount(in, frames, "frames in " + named);
  CheckCount(in, shaders, "shaders in " + named);
  CheckCount(in, verts, "vertices in " + named);
  CheckCount(in, triangles, "triangles in " + named);
  if (verts > EngineMaxSurfaceVerts) {
    in.fail(named + " has " + Count(verts, "vertices") + "; the game draws at most " +
            std::to_string(EngineMaxSurfaceVerts) + " on one surface and refuses the model");
  }
  if (triangles > EngineMaxSurfaceTriangles) {
    in.fail(named + " has " + Count(triangles, "triangles") + "; the game draws at most " +
            std::to_string(EngineMaxSurfaceTriangles) + " on one surface and refuses the model");
  }
  // A surface without frames has no vertices to show at any frame (the game would read
  // whatever bytes lie at its vertex offset).
  if (frames == 0 && verts > 0) {
    in.fail(named + " has " + Count(verts, "vertices") + " but no frames of them");
  }
  // Offsets inside a surface count from the surface's start.
  in.require(start + ofsShaders, shaders, ShaderSize, limit, "the shaders of " + named);
  in.require(start + ofsTriangles, triangles, TriangleSize, limit, "the triangles of " + named);
  in.require(start + ofsSt, verts, TexCoordSize, limit, "the texture coordinates of " + named);
  in.require(start + ofsXyz, frames * verts, VertexSize, limit, "the vertices of " + named);
  dataBytes += shaders * ShaderSize + triangles * TriangleSize + verts * TexCoordSize +
               frames * verts * VertexSize;
  if (dataBytes > limit) {
    in.fail("its surfaces up to " + named + " take " + std::to_string(dataBytes) +
            " bytes of shaders, triangles and vertices, more than the model's " +
            std::to_string(limit) + " bytes: surfaces share their data");
  }

  surface.VertexCount = static_cast<int>(verts);
  surface.FrameCount = static_cast<int>(frames);
  for (std::int64_t i = 0; i < shaders; ++i) {
    surface.Shaders.push_back(in.name(start + ofsShaders + i * ShaderSize, NameSize));
  }
  surface.Triangles.reserve(static_cast<std::size_t>(triangles));
  for (std::int64_t i = 0; i < triangles; ++i) {
    std::array<int, 3> triangle{};
    for (int corner = 0; corner < 3; ++corner) {
      const std::int32_t vertex = in.i32(start + ofsTriangles + i * TriangleSize + corner * 4);
      if (vertex < 0 || vertex >= verts) {
        in.fail("triangle " + std::to_string(i + 1) + " of " + named + " names vertex " +
                std::to_string(vertex) + ", but the surface has " + Count(verts, "vertices"));
      }
      triangle[corner] = vertex;
    }
    surface.Triangles.push_back(triangle);
  }
  surface.TexCoords.reserve(static_cast<std::size_t>(verts));
  for (std::int64_t i = 0; i < verts; ++i) {
    const std::int64_t at = start + ofsSt + i * TexCoordSize;
    surface.TexCoords.push_back({in.f32(at, "a texture coordinate"),
                                 in.f32(at + 4, "a texture coordinate")});
  }
  surface.Vertices.resize(static_cast<std::size_t>(frames * verts));
  if constexpr (std::endian::native == std::endian::little && sizeof(Md3Vertex) == VertexSize) {
    // The file's layout is the struct's: one copy of the whole block (range checked above).
    in.copy(start + ofsXyz, surface.Vertices.data(), surface.Vertices.size() * sizeof(Md3Vertex));
  } else {
    for (std::int64_t i = 0; i < frames * verts; ++i) {
      const std::int64_t at = start + ofsXyz + i * VertexSize;
      surface.Vertices[static_cast<std::size_t>(i)] = {in.i16(at), in.i16(at + 2),
                                                        in.i16(at + 4), in.u16(at + 6)};
    }
  }
  return surface;
}

} // namespace

Md3Model ReadMd3(std::string_view bytes, const std::string& fileName) {
  const Reader in(bytes, fileName);
  const auto size = static_cast<std::int64_t>(bytes.size());
  if (size < HeaderSize) {
    in.fail("the file has " + std::to_string(size) + " bytes, too few for an MD3 header (" +
            std::to_string(HeaderSize) + ")");
  }
  if (bytes.substr(0, 4) != "IDP3") {
    in.fail("it is not an MD3 model (it does not start with IDP3)");
  }
  const std::int32_t version = in.i32(4);
  if (version != Md3Version) {
    in.fail("it has MD3 version " + std::to_string(version) + "; the game reads only version " +
            std::to_string(Md3Version));
  }
  Md3Model model;
  model.Name = in.name(8, NameSize);
  const std::int64_t frames = in.i32(76);
  const std::int64_t tags = in.i32(80);
  const std::int64_t surfaces = in.i32(84);
  const std::int64_t ofsFrames = in.i32(92);
  const std::int64_t ofsTags = in.i32(96);
  const std::int64_t ofsSurfaces = in.i32(100);
  const std::int64_t ofsEnd = in.i32(104);

  if (frames < 1) {
    in.fail("it has no frames");
  }
  CheckCount(in, tags, "tags");
  CheckCount(in, surfaces, "surfaces");
  // The game keeps the first ofsEnd bytes of the file, so everything must lie within them.
  if (ofsEnd < HeaderSize || ofsEnd > size) {
    in.fail("its header gives its end at byte " + std::to_string(ofsEnd) + ", but the file has " +
            std::to_string(size) + " bytes");
  }
  const std::int64_t limit = ofsEnd;
  in.require(ofsFrames, frames, FrameSize, limit, "the frames");
  in.require(ofsTags, frames * tags, TagSize, limit, "the tags");

  model.Frames.reserve(static_cast<std::size_t>(frames));
  for (std::int64_t i = 0; i < frames; ++i) {
    const std::int64_t at = ofsFrames + i * FrameSize;
    Md3Frame frame;
    frame.Mins = in.vec3(at, "a frame's bounds");
    frame.Maxs = in.vec3(at + 12, "a frame's bounds");
    frame.LocalOrigin = in.vec3(at + 24, "a frame's origin");
    frame.Radius = in.f32(at + 36, "a frame's radius");
    frame.Name = in.name(at + 40, FrameNameSize);
    model.Frames.push_back(std::move(frame));
  }
  model.TagCount = static_cast<int>(tags);
  model.Tags.reserve(static_cast<std::size_t>(frames * tags));
  for (std::int64_t i = 0; i < frames * tags; ++i) {
    const std::int64_t at = ofsTags + i * TagSize;
    Md3Tag tag;
    tag.Name = in.name(at, NameSize);
    tag.Place.Origin = in.vec3(at + 64, "a tag's origin");
    for (int axis = 0; axis < 3; ++axis) {
      tag.Place.Axis[axis] = in.vec3(at + 76 + axis * 12, "a tag's axis");
    }
    model.Tags.push_back(std::move(tag));
  }
  // Each surface's header lies past the one before it, so a count beyond what the file holds
  // fails at the first header outside it.
  std::int64_t start = ofsSurfaces;
  std::int64_t dataBytes = 0;
  for (std::int64_t i = 0; i < surfaces; ++i) {
    model.Surfaces.push_back(ReadSurface(in, start, limit, static_cast<int>(i), dataBytes));
    const std::int64_t next = in.i32(start + 104);
    if (next < SurfaceHeaderSize || next > limit - start) {
      in.fail("surface " + std::to_string(i + 1) + " gives its end at " + std::to_string(next) +
              " bytes from its start, outside the model's " + std::to_string(limit) + " bytes");
    }
    start += next;
  }
  return model;
}

std::string SkinSurfaceName(std::string_view storedName) {
  std::string name = AsciiLower(storedName);
  if (name.size() > 2 && name[name.size() - 2] == '_') {
    name.resize(name.size() - 2);
  }
  return name;
}

Vec3 DecodeNormal(std::uint16_t packed) {
  constexpr double Step = 2 * std::numbers::pi / 256;
  const double lat = ((packed >> 8) & 0xFF) * Step;
  const double lng = (packed & 0xFF) * Step;
  return {static_cast<float>(std::cos(lat) * std::sin(lng)),
          static_cast<float>(std::sin(lat) * std::sin(lng)), static_cast<float>(std::cos(lng))};
}

} // namespace vendrimoor
