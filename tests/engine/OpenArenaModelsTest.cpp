// The 17 player models of the free OpenArena data, read through the game's archives and
// assembled standing as the game assembles them: torso on the legs' tag_torso, head on the
// torso's tag_head. Adjacent parts meet: the nearest vertices of the two lie within a
// fraction of a unit, as the models' makers joined them.

#include "engine/GameFiles.h"
#include "engine/GameLocation.h"
#include "engine/PlayerFiles.h"
#include "support/GameData.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

// Parts further apart than this show a gap in the game's picture (a unit is about a pixel
// at the distance the game's third-person view shows a player from).
constexpr float MeetWithin = 1.5f;

std::vector<Vec3> PlacedVertices(const Md3Model& model, const PartPose& pose) {
  std::vector<Vec3> vertices;
  SurfaceMesh mesh;
  for (const Md3Surface& surface : model.Surfaces) {
    LerpSurface(surface, DrawnFrames(model, pose.Frames), mesh);
    for (const Vec3& p : mesh.Positions) {
      vertices.push_back(Transform(pose.Place, p));
    }
  }
  return vertices;
}

float NearestDistance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float nearest = std::numeric_limits<float>::max();
  for (const Vec3& p : a) {
    for (const Vec3& q : b) {
      nearest = std::min(nearest, Length(p - q));
    }
  }
  return nearest;
}

class OpenArenaModels : public testing::TestWithParam<const char*> {};

TEST_P(OpenArenaModels, PartsMeetAtTheirTagsStanding) {
  const GameFiles game(GameLocation{test::OpenArenaData, {}});
  const ReadGameFile read = [&](const std::string& path) { return game.readFile(path); };
  const PlayerFiles files = LoadPlayer(read, GetParam());
  ASSERT_TRUE(files.Animations) << files.AnimationProblem;
  const PlayerModels& models = files.Models;
  for (const auto* tagged : {&models.Lower, &models.Upper}) {
    EXPECT_TRUE(LerpTag(*tagged, tagged == &models.Lower ? "tag_torso" : "tag_head", {}))
        << "the tag the next part sits on";
  }
  const PlayerPose pose = PoseAtTime(models, *files.Animations, PlayerAnimation{}, 0);
  const auto legs = PlacedVertices(models.Lower, pose.Legs);
  const auto torso = PlacedVertices(models.Upper, pose.Torso);
  const auto head = PlacedVertices(models.Head, pose.Head);
  // Some models carry the whole body in the legs and give the torso no surfaces.
  if (!torso.empty()) {
    EXPECT_LT(NearestDistance(legs, torso), MeetWithin) << "legs and torso";
  }
  EXPECT_LT(NearestDistance(torso.empty() ? legs : torso, head), MeetWithin) << "torso and head";
}

INSTANTIATE_TEST_SUITE_P(Players, OpenArenaModels,
                         testing::Values("angelyss", "arachna", "assassin", "ayumi", "beret",
                                         "gargoyle", "kyonshi", "liz", "major", "merman", "neko",
                                         "penguin", "sarge", "sergei", "skelebot", "smarine",
                                         "tony"));

} // namespace
} // namespace vendrimoor
