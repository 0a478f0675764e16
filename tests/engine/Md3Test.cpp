#include "engine/Md3.h"
#include "engine/ModelError.h"
#include "support/Md3Builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vendrimoor {
namespace {

using namespace test;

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
  const char* reason;
};

std::size_t FirstSurface(const std::string& bytes) {
  return static_cast<std::size_t>(GetInt(bytes, md3::OfsSurfaces));
}

class BrokenMd3 : public testing::TestWithParam<BrokenCase> {};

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

const auto Surf = [](std::string& b, int field, std::int32_t value) {
  PutInt(b, FirstSurface(b) + static_cast<std::size_t>(field), value);
};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMd3,
    testing::Values(
        BrokenCase{"Truncated", [](std::string& b) { b.resize(60); }, "too few for an MD3 header"},
        BrokenCase{"NotMd3", [](std::string& b) { b[0] = 'X'; }, "not an MD3"},
        BrokenCase{"Version", [](std::string& b) { PutInt(b, md3::Version, 16); }, "version 16"},
        BrokenCase{"NoFrames", [](std::string& b) { PutInt(b, md3::Frames, 0); }, "no frames"},
        BrokenCase{"TooManyFrames", [](std::string& b) { PutInt(b, md3::Frames, 1025); },
                   "more than the game's limit of 1024"},
        BrokenCase{"TooManyTags", [](std::string& b) { PutInt(b, md3::Tags, 17); },
                   "limit of 16"},
        BrokenCase{"NegativeTags", [](std::string& b) { PutInt(b, md3::Tags, -1); },
                   "negative"},
        BrokenCase{"TooManySurfaces", [](std::string& b) { PutInt(b, md3::Surfaces, 33); },
                   "limit of 32"},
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
        BrokenCase{"SurfaceFrames", [](std::string& b) { Surf(b, md3::SurfFrames, 3); },
                   "has 3 frames but the model has 2"},
        BrokenCase{"OverEngineVerts", [](std::string& b) { Surf(b, md3::SurfVerts, 1000); },
                   "the game draws at most 999"},
        BrokenCase{"OverFormatVerts", [](std::string& b) { Surf(b, md3::SurfVerts, 5000); },
                   "limit of 4096"},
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
                     const auto at = FirstSurface(b) +
                                     static_cast<std::size_t>(GetInt(b, FirstSurface(b) +
                                                                            md3::SurfOfsTriangles));
                     PutInt(b, at + 4, 4);
                   },
                   "names vertex 4, but the surface has 4 vertices"},
        BrokenCase{"SurfaceEndZero", [](std::string& b) { Surf(b, md3::SurfOfsEnd, 0); },
                   "surface 1 gives its end at 0"},
        BrokenCase{"NotFinite",
                   [](std::string& b) {
                     PutFloat(b, static_cast<std::size_t>(GetInt(b, md3::OfsTags)) + 64,
                              std::numeric_limits<float>::quiet_NaN());
                   },
                   "tag's origin holds a number that is not finite"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Md3, EveryTruncationIsRefused) {
  const std::string bytes = BuildMd3(TwoFrameModel());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(ReadMd3(std::string_view(bytes).substr(0, size), "m.md3"), ModelError) << size;
  }
}

TEST(Md3, SkinSurfaceNameIsLowerCaseWithoutTheToolsSuffix) {
  const std::pair<const char*, const char*> cases[] = {
      {"u_torso_1", "u_torso"}, {"H_Head", "h_head"}, {"l_legs", "l_legs"},
      {"a_1", "a"},             {"_1", "_1"},         {"x_12", "x_12"},
  };
  for (const auto& [stored, skin] : cases) {
    EXPECT_EQ(SkinSurfaceName(stored), skin) << stored;
  }
}

TEST(Md3, NormalsUnpackFromLatitudeAndLongitude) {
  const std::pair<std::uint16_t, Vec3> cases[] = {
      {0, {0, 0, 1}},               // longitude 0: up
      {64, {1, 0, 0}},              // a quarter turn down, latitude 0: forward
      {(64 << 8) | 64, {0, 1, 0}},  // latitude a quarter turn: left
      {128, {0, 0, -1}},            // half a turn: down
  };
  for (const auto& [packed, expected] : cases) {
    const Vec3 n = DecodeNormal(packed);
    EXPECT_NEAR(n.x, expected.x, 1e-6) << packed;
    EXPECT_NEAR(n.y, expected.y, 1e-6) << packed;
    EXPECT_NEAR(n.z, expected.z, 1e-6) << packed;
  }
}

} // namespace
} // namespace vendrimoor
