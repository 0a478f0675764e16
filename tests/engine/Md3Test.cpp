/*
 * Checks ReadMd3, which parses MD3 bytes into frames, tags and surfaces in game units and throws
 * ModelError naming the file and a reason, plus SkinSurfaceName and DecodeNormal. Models are
 * described as TestModel values and turned into bytes by BuildMd3; the broken cases then patch
 * single fields at the md3:: offsets with PutInt or PutFloat. The checks cover counts and offsets
 * that lie outside the file, every truncation, surfaces that share one block of data, and the only
 * limits the game itself enforces, on a surface's vertices and triangles.
 */
#include "engine/Md3.h"
#include "engine/ModelError.h"
#include "support/Md3Builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace vendrimoor {
namespace {

using namespace test;

// Two frames, each holding the same two tags in the same order. The first surface gets a second
// frame of four positions appended, so it has 2 x 4 vertices; the second surface is a plain
// square.
TestModel TwoFrameModel() {
  TestModel model;
  model.Frames = 2;
  model.Tags = {{TestTag{"tag_torso", {1, 2, 3}}, TestTag{"tag_weapon", {0, 0, 0}}},
                {TestTag{"tag_torso", {4, 5, 6}}, TestTag{"tag_weapon", {0, 0, 1}}}};
  TestSurface surface = Square(8, "u_torso_1");
  surface.Positions.push_back({Vec3{1, 0, 0}, Vec3{2, 0, 0}, Vec3{3, 0, 0}, Vec3{-0.5f, 0, 0}});
  model.Surfaces = {surface, Square(1, "h_head")};
  return model;
}

// Tags and vertices are flat arrays, frame by frame: tag t of frame f sits at f x TagCount + t, so
// 1 x 2 + 0 = 2, and vertex 3 of frame 1 sits at 1 x 4 + 3 = 7. Positions are stored in 1/64
// units, so a Y of -8 reads as -512.
TEST(Md3, ReadsFramesTagsAndSurfacesInGameUnits) {
  const Md3Model model = ReadMd3(BuildMd3(TwoFrameModel()), "lower.md3");
  ASSERT_EQ(model.frameCount(), 2);
  EXPECT_EQ(model.Frames[1].Name, "frame1");
  ASSERT_EQ(model.TagCount, 2);
  EXPECT_EQ(model.Tags[2].Name, "tag_torso"); // frame 1, tag 0
  EXPECT_EQ(model.Tags[2].Place.Origin, (Vec3{4, 5, 6}));
  ASSERT_EQ(model.Surfaces.size(), 2u);
  const Md3Surface& torso = model.Surfaces[0];
  EXPECT_EQ(torso.Name, "u_torso_1");
  EXPECT_EQ(torso.Shaders, std::vector<std::string>{"textures/test/square"});
  EXPECT_EQ(torso.VertexCount, 4);
  EXPECT_EQ(torso.Triangles[1], (std::array<int, 3>{0, 2, 3}));
  EXPECT_EQ(torso.TexCoords[2], (std::array<float, 2>{1, 1}));
  ASSERT_EQ(torso.Vertices.size(), 8u);
  EXPECT_EQ(torso.Vertices[0].Y, -8 * 64); // 1/64 units
  EXPECT_EQ(torso.Vertices[7].X, -32);     // frame 1, vertex 3: -0.5
  EXPECT_EQ(model.Surfaces[1].Name, "h_head");
}

// Each broken file names the reason; none is read past its end.
struct BrokenCase {
  const char* name;
  std::function<void(std::string&)> breakIt;
  // Only needs to appear somewhere in the error's reason.
  const char* reason;
};

// The header's surface offset counts from the start of the file; every surface field offset counts
// from the surface's own start.
std::size_t FirstSurface(const std::string& bytes) {
  return static_cast<std::size_t>(GetInt(bytes, md3::OfsSurfaces));
}

class BrokenMd3 : public testing::TestWithParam<BrokenCase> {};

// The name given to ReadMd3 must come back unchanged in the error, beside the reason.
TEST_P(BrokenMd3, IsRefusedWithTheReason) {
  std::string bytes = BuildMd3(TwoFrameModel());
  GetParam().breakIt(bytes);
  try {
    ReadMd3(bytes, "models/players/x/upper.md3");
    FAIL() << "read without error";
  } catch (const ModelError& error) {
    EXPECT_EQ(error.file(), "models/players/x/upper.md3");
    EXPECT_NE(error.reason().find(GetParam().reason), std::string::npos) << error.reason();
  }
}

// Writes one field of the first surface's header; field is the offset within that header.
const auto Surf = [](std::string& b, int field, std::int32_t value) {
  PutInt(b, FirstSurface(b) + static_cast<std::size_t>(field), value);
};

// The numbers in the reasons follow from the patch: tags are stored per frame, so 2 frames x 2^30
// tags gives 2147483648, and a surface's vertices are 4 x 2^30 frames = 4294967296. With 2^30
// surfaces the two real ones still read, so the failure names surface 3. A vertex count of 5000
// gets the same message as 1000, naming the game's limit of 999.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMd3,
    testing::Values(
        BrokenCase{"Truncated", [](std::string& b) { b.resize(60); }, "too few for an MD3 header"},
        BrokenCase{"NotMd3", [](std::string& b) { b[0] = 'X'; }, "not an MD3"},
        BrokenCase{"Version", [](std::string& b) { PutInt(b, md3::Version, 16); }, "version 16"},
        BrokenCase{"NoFrames", [](std::string& b) { PutInt(b, md3::Frames, 0); }, "no frames"},
        // Counts beyond what the file holds fail before anything is allocated for them.
        BrokenCase{"BillionFrames", [](std::string& b) { PutInt(b, md3::Frames, 1 << 30); },
                   "the frames (1073741824 of 56 bytes at byte 108) lie outside"},
        BrokenCase{"BillionTags", [](std::string& b) { PutInt(b, md3::Tags, 1 << 30); },
                   "the tags (2147483648 of 112 bytes"},
        BrokenCase{"NegativeTags", [](std::string& b) { PutInt(b, md3::Tags, -1); },
                   "negative"},
        BrokenCase{"BillionSurfaces", [](std::string& b) { PutInt(b, md3::Surfaces, 1 << 30); },
                   "the header of surface 3 (1 of 108 bytes"},
        BrokenCase{"EndPastFile", [](std::string& b) { PutInt(b, md3::OfsEnd, 1 << 30); },
                   "its end at byte 1073741824"},
        BrokenCase{"FramesPastEnd",
                   [](std::string& b) { PutInt(b, md3::OfsFrames, GetInt(b, md3::OfsEnd) - 10); },
                   "the frames"},
        BrokenCase{"NegativeOffset", [](std::string& b) { PutInt(b, md3::OfsTags, -8); },
                   "the tags"},
        BrokenCase{"SurfacesPastEnd",
                   [](std::string& b) { PutInt(b, md3::OfsSurfaces, GetInt(b, md3::OfsEnd)); },
                   "the header of surface 1"},
        BrokenCase{"BillionSurfaceFrames",
                   [](std::string& b) { Surf(b, md3::SurfFrames, 1 << 30); },
                   "the vertices of surface 1 (u_torso_1) (4294967296 of 8 bytes"},
        BrokenCase{"NegativeSurfaceFrames", [](std::string& b) { Surf(b, md3::SurfFrames, -1); },
                   "the number of frames in surface 1 (u_torso_1) is negative (-1)"},
        BrokenCase{"SurfaceWithoutFrames", [](std::string& b) { Surf(b, md3::SurfFrames, 0); },
                   "surface 1 (u_torso_1) has 4 vertices but no frames of them"},
        BrokenCase{"BillionShaders", [](std::string& b) { Surf(b, md3::SurfShaders, 1 << 30); },
                   "the shaders of surface 1 (u_torso_1) (1073741824 of 68 bytes"},
        BrokenCase{"OverEngineVerts", [](std::string& b) { Surf(b, md3::SurfVerts, 1000); },
                   "the game draws at most 999"},
        BrokenCase{"OverFormatVerts", [](std::string& b) { Surf(b, md3::SurfVerts, 5000); },
                   "has 5000 vertices; the game draws at most 999"},
        BrokenCase{"OverEngineTriangles",
                   [](std::string& b) { Surf(b, md3::SurfTriangles, 2000); },
                   "the game draws at most 1999"},
        BrokenCase{"TrianglesPastEnd",
                   [](std::string& b) { Surf(b, md3::SurfOfsTriangles, 1 << 20); },
                   "the triangles of surface 1 (u_torso_1)"},
        BrokenCase{"ShadersPastEnd", [](std::string& b) { Surf(b, md3::SurfShaders, 200); },
                   "the shaders of surface 1"},
        BrokenCase{"TexCoordsPastEnd", [](std::string& b) { Surf(b, md3::SurfOfsSt, 1 << 20); },
                   "the texture coordinates"},
        BrokenCase{"VerticesPastEnd", [](std::string& b) { Surf(b, md3::SurfOfsXyz, 1 << 20); },
                   "the vertices"},
        BrokenCase{"VertexIndex",
                   [](std::string& b) {
                     // The triangle offset is relative to the surface, so adding it gives the
                     // absolute start of the first triangle.
                     const auto at = FirstSurface(b) +
                                     static_cast<std::size_t>(GetInt(b, FirstSurface(b) +
                                                                            md3::SurfOfsTriangles));
                     // The second index of the first triangle becomes 4, one past the last of the
                     // square's four vertices, which are numbered 0 to 3.
                     PutInt(b, at + 4, 4);
                   },
                   "names vertex 4, but the surface has 4 vertices"},
        BrokenCase{"SurfaceEndZero", [](std::string& b) { Surf(b, md3::SurfOfsEnd, 0); },
                   "surface 1 gives its end at 0"},
        BrokenCase{"NotFinite",
                   [](std::string& b) {
                     // The 64 bytes skipped are the tag's name, so the NaN lands on the first
                     // number of its origin.
                     PutFloat(b, static_cast<std::size_t>(GetInt(b, md3::OfsTags)) + 64,
                              std::numeric_limits<float>::quiet_NaN());
                   },
                   "tag's origin holds a number that is not finite"}),
    [](const auto& param) { return std::string(param.param.name); });

// The game checks no count but the vertices and triangles of a surface; models over the
// format's other limits load.
TEST(Md3, ModelsOverTheFormatsLimitsLoadAsInTheGame) {
  // surfaceFrames is the frame count the reader must report for the first surface, not the count
  // the builder is given.
  struct Case {
    const char* name;
    TestModel model;
    int tags;
    std::size_t surfaces;
    int surfaceFrames; // of the first surface
  };
  const auto model = [](int frames, int tags, int surfaces, int surfaceFrames = 0,
                        int shaders = 1) {
    TestModel m;
    m.Frames = frames;
    // One empty list per frame, then each tag is added to every frame, so all frames hold the same
    // names in the same order.
    m.Tags.assign(static_cast<std::size_t>(frames), {});
    for (int i = 0; i < tags; ++i) {
      for (auto& frameTags : m.Tags) {
        frameTags.push_back(TestTag{"tag_" + std::to_string(i), {float(i), 0, 0}});
      }
    }
    for (int i = 0; i < surfaces; ++i) {
      m.Surfaces.push_back(Square(1, "s_" + std::to_string(i)));
    }
    // 0 leaves the surface to follow the model's frame count, as the expected 1 and 1025 show; 1
    // or 5 give a surface fewer or more frames than the model.
    m.Surfaces[0].Frames = surfaceFrames;
    // With shaders = 1 the square keeps its own single shader; larger counts add copies of a
    // second name.
    m.Surfaces[0].Shaders.resize(static_cast<std::size_t>(shaders), "textures/test/more");
    return m;
  };
  const Case cases[] = {
      {"17 tags", model(1, 17, 1), 17, 1, 1},
      {"33 surfaces", model(1, 0, 33), 0, 33, 1},
      {"1025 frames", model(1025, 1, 1), 1, 1, 1025},
      {"a surface with fewer frames", model(3, 1, 2, 1), 1, 2, 1},
      {"a surface with more frames", model(3, 1, 2, 5), 1, 2, 5},
      {"300 shaders", model(1, 1, 1, 0, 300), 1, 1, 1},
  };
  for (const Case& c : cases) {
    const Md3Model read = ReadMd3(BuildMd3(c.model), "upper.md3");
    EXPECT_EQ(read.frameCount(), c.model.Frames) << c.name;
    EXPECT_EQ(read.TagCount, c.tags) << c.name;
    ASSERT_EQ(read.Surfaces.size(), c.surfaces) << c.name;
    if (c.tags > 0) {
      EXPECT_EQ(read.Tags.back().Name, "tag_" + std::to_string(c.tags - 1)) << c.name;
    }
    const Md3Surface& first = read.Surfaces[0];
    EXPECT_EQ(first.FrameCount, c.surfaceFrames) << c.name;
    // A square has four vertices, so the reader must hold surfaceFrames x 4 of them.
    EXPECT_EQ(first.Vertices.size(), std::size_t(c.surfaceFrames) * 4) << c.name;
    EXPECT_EQ(first.Shaders.size(), c.model.Surfaces[0].Shaders.size()) << c.name;
    EXPECT_EQ(read.Surfaces.back().Name, c.model.Surfaces.back().Name) << c.name;
  }
}

// Where each surface begins: the surfaces follow one another by their ends.
std::size_t SurfaceStart(const std::string& bytes, int index) {
  std::size_t start = FirstSurface(bytes);
  for (int i = 0; i < index; ++i) {
    start += static_cast<std::size_t>(GetInt(bytes, start + md3::SurfOfsEnd));
  }
  return start;
}

// Offsets may point into another surface's data, as the game allows; many surfaces sharing
// one large block would make the reader copy it again for each.
TEST(Md3, SurfacesSharingOneBlockOfVerticesAreRefused) {
  TestModel model;
  TestSurface big;
  big.Name = "big";
  big.TexCoords.assign(500, {0, 0});
  big.Positions = {std::vector<Vec3>(500, Vec3{1, 2, 3})};
  model.Frames = 4;
  model.Surfaces = {big};
  model.Surfaces.resize(12, Square(1));
  std::string bytes = BuildMd3(model);
  // The eleven small surfaces take the big one's texture coordinates and vertices.
  const std::size_t bigStart = SurfaceStart(bytes, 0);
  for (int i = 1; i < 12; ++i) {
    const std::size_t start = SurfaceStart(bytes, i);
    // Turns the big surface's relative offset into an absolute position, then stores it relative
    // to the small surface; the small ones lie after the big one, so the stored offset is
    // negative, hence the signed casts.
    const auto back = [&](int field) {
      const auto target = bigStart + static_cast<std::size_t>(GetInt(bytes, bigStart + field));
      PutInt(bytes, start + field, static_cast<std::int32_t>(target) -
                                       static_cast<std::int32_t>(start));
    };
    // With 500 vertices and no triangles, each small surface claims the whole shared block of
    // texture coordinates and vertices.
    PutInt(bytes, start + md3::SurfVerts, 500);
    PutInt(bytes, start + md3::SurfTriangles, 0);
    back(md3::SurfOfsSt);
    back(md3::SurfOfsXyz);
  }
  try {
    ReadMd3(bytes, "upper.md3");
    FAIL() << "read without error";
  } catch (const ModelError& error) {
    // Surface numbers count from 1, so surface 2 is the first small one: the reader stops there,
    // before copying the shared block for the other ten.
    EXPECT_NE(error.reason().find("its surfaces up to surface 2 (s_quad) take 40068 bytes"),
              std::string::npos)
        << error.reason();
    EXPECT_NE(error.reason().find("surfaces share their data"), std::string::npos);
  }
}

// Every prefix from 0 bytes up to one short of the whole must throw; a view is passed, so nothing
// beyond size can be reached through the bytes.
TEST(Md3, EveryTruncationIsRefused) {
  const std::string bytes = BuildMd3(TwoFrameModel());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(ReadMd3(std::string_view(bytes).substr(0, size), "m.md3"), ModelError) << size;
  }
}

// Names are lower-cased, and only a final "_1" is removed, and only when a name stands before it:
// "_1" and "x_12" stay as they are.
TEST(Md3, SkinSurfaceNameIsLowerCaseWithoutTheToolsSuffix) {
  const std::pair<const char*, const char*> cases[] = {
      {"u_torso_1", "u_torso"}, {"H_Head", "h_head"}, {"l_legs", "l_legs"},
      {"a_1", "a"},             {"_1", "_1"},         {"x_12", "x_12"},
  };
  for (const auto& [stored, skin] : cases) {
    EXPECT_EQ(SkinSurfaceName(stored), skin) << stored;
  }
}

// Each byte of the packed value is an angle in 256ths of a turn, so 64 is a quarter turn and 128 a
// half. The low byte tilts away from up, the high byte turns around the up axis.
TEST(Md3, NormalsUnpackFromLatitudeAndLongitude) {
  const std::pair<std::uint16_t, Vec3> cases[] = {
      {0, {0, 0, 1}},               // longitude 0: up
      {64, {1, 0, 0}},              // a quarter turn down, latitude 0: forward
      {(64 << 8) | 64, {0, 1, 0}},  // latitude a quarter turn: left
      {128, {0, 0, -1}},            // half a turn: down
  };
  for (const auto& [packed, expected] : cases) {
    const Vec3 n = DecodeNormal(packed);
    // Sines and cosines of quarter turns are not exactly 0 or 1 in floating point, so each axis is
    // compared within 1e-6.
    EXPECT_NEAR(n.x, expected.x, 1e-6) << packed;
    EXPECT_NEAR(n.y, expected.y, 1e-6) << packed;
    EXPECT_NEAR(n.z, expected.z, 1e-6) << packed;
  }
}

} // namespace
} // namespace vendrimoor
