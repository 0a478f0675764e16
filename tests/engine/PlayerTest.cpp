#include "engine/Player.h"
#include "support/Md3Builder.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

using namespace test;

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// A model of two frames with one tag that moves from frame 0 to frame 1 and turns a
// quarter turn to the left about z.
Md3Model TaggedModel(const std::string& tag) {
  TestModel model;
  model.Frames = 2;
  model.Tags = {{TestTag{tag, {0, 0, 10}}},
                {TestTag{tag, {4, 0, 10}, {Vec3{0, 1, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}}}}};
  TestSurface surface = Square(1);
  surface.Positions.push_back({Vec3{2, -1, 1}, Vec3{2, 1, 1}, Vec3{2, 1, -1}, Vec3{2, -1, -1}});
  model.Surfaces = {surface};
  return ReadMd3(BuildMd3(model), tag + ".md3");
}

TEST(Player, TagsMoveInAStraightLineAndKeepUnitAxes) {
  const Md3Model model = TaggedModel("tag_torso");
  const auto half = LerpTag(model, "tag_torso", {0, 1, 0.5f});
  ASSERT_TRUE(half);
  ExpectNear(half->Origin, {2, 0, 10}, "origin halfway");
  const float r = std::sqrt(0.5f);
  ExpectNear(half->Axis[0], {r, r, 0}, "forward axis halfway, scaled back to length 1");
  // A frame past the last counts as the last; a missing tag is none.
  ExpectNear(LerpTag(model, "tag_torso", {7, 9, 0})->Origin, {4, 0, 10}, "clamped frames");
  EXPECT_FALSE(LerpTag(model, "tag_head", {0, 0, 0}));
  EXPECT_FALSE(LerpTag(model, "TAG_TORSO", {0, 0, 0})) << "tag names compare exactly";
}

TEST(Player, TorsoSitsOnTheLegsTagAndHeadOnTheTorsosTag) {
  PlayerModels models{TaggedModel("tag_torso"), TaggedModel("tag_head"), TaggedModel("tag_x")};
  // Legs at frame 1: the torso sits 4 forward and 10 up, turned a quarter to the left.
  // Torso at frame 1 too: its head tag is again 4 forward (now the world's left) and 10 up.
  const PlayerPose pose = PosePlayer(models, {1, 1, 0}, {1, 1, 0});
  ExpectNear(pose.Legs.Place.Origin, {0, 0, 0}, "legs at the origin");
  ExpectNear(pose.Torso.Place.Origin, {4, 0, 10}, "torso on tag_torso");
  ExpectNear(pose.Torso.Place.Axis[0], {0, 1, 0}, "torso turned");
  ExpectNear(pose.Head.Place.Origin, {4, 4, 20}, "head on tag_head, in the torso's turn");
  ExpectNear(pose.Head.Place.Axis[0], {-1, 0, 0}, "head turned twice");
  // The torso's surface vertex (2, -1, 1) of frame 1 lands in the player's space.
  ExpectNear(Transform(pose.Torso.Place, {2, -1, 1}), {5, 2, 11}, "a torso vertex");
}

TEST(Player, SurfacesLerpBetweenFramesAndOutOfRangeFramesShowFrameZero) {
  const Md3Model model = TaggedModel("tag_torso");
  SurfaceMesh mesh;
  LerpSurface(model.Surfaces[0], DrawnFrames(model, {0, 1, 0.25f}), mesh);
  ExpectNear(mesh.Positions[0], {1.5f, -1, 1}, "three quarters of the way to frame 1");
  ExpectNear(mesh.Normals[0], {1, 0, 0}, "normal");
  const FramePose drawn = DrawnFrames(model, {0, 2, 0.5f});
  EXPECT_EQ(drawn.OldFrame, 0);
  EXPECT_EQ(drawn.Frame, 0);
  LerpSurface(model.Surfaces[0], drawn, mesh);
  ExpectNear(mesh.Positions[0], {0, -1, 1}, "frame 0");
}

// A surface may hold fewer frames than its model: at the model's later frames it shows its
// own last, never vertices from past its block.
TEST(Player, SurfacesWithFewerFramesShowTheirLastAtLaterFrames) {
  TestModel model;
  model.Frames = 3;
  TestSurface few = Square(1);
  few.Positions.push_back({Vec3{2, -1, 1}, Vec3{2, 1, 1}, Vec3{2, 1, -1}, Vec3{2, -1, -1}});
  few.Frames = 2;
  model.Surfaces = {few, Square(8)};
  const Md3Model read = ReadMd3(BuildMd3(model), "upper.md3");
  ASSERT_EQ(read.Surfaces[0].FrameCount, 2);
  SurfaceMesh mesh;
  LerpSurface(read.Surfaces[0], DrawnFrames(read, {2, 2, 0}), mesh);
  ExpectNear(mesh.Positions[0], {2, -1, 1}, "frame 2 shows the surface's frame 1");
  LerpSurface(read.Surfaces[0], DrawnFrames(read, {0, 2, 0.5f}), mesh);
  ExpectNear(mesh.Positions[3], {1, -1, -1}, "halfway from frame 0 to the surface's last");
}

} // namespace
} // namespace vendrimoor
