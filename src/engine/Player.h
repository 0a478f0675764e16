#pragma once

// A player as the game assembles it from three models: lower.md3 (the legs) stands at the
// player's origin, upper.md3 (the torso) sits at the legs' "tag_torso", head.md3 at the
// torso's "tag_head", each at its own frame. Frames in between are interpolated as the
// game's renderer does: tags and vertices move in a straight line from the older frame to
// the newer, and the tag axes and normals are scaled back to unit length.

#include "engine/Animation.h"
#include "engine/Md3.h"

#include <optional>
#include <string>
#include <vector>

namespace vendrimoor {

enum class PlayerPart { Legs, Torso, Head };
inline constexpr int PlayerPartCount = 3;

struct PlayerModels {
  Md3Model Lower;
  Md3Model Upper;
  Md3Model Head;

  const Md3Model& part(PlayerPart part) const;
};

struct PartPose {
  FramePose Frames;
  Orientation Place; // the part's space in the player's: x forward, y left, z up
};

struct PlayerPose {
  PartPose Legs;
  PartPose Torso;
  PartPose Head;

  const PartPose& part(PlayerPart part) const;
};

// The tag of that name between two frames; nullopt when the model has no such tag (the
// game then uses the model's own origin and axes). Frames past the last count as the last,
// as in the game.
std::optional<Orientation> LerpTag(const Md3Model& model, const std::string& tagName,
                                   const FramePose& frames);

// Places the torso and head on the tags of the legs and torso for the given frames of legs
// and torso; the head shows its frame 0, as the game draws it.
PlayerPose PosePlayer(const PlayerModels& models, const FramePose& legs, const FramePose& torso);

// The frames the game draws a model's surfaces at: a frame outside the model shows frame 0
// for both.
FramePose DrawnFrames(const Md3Model& model, const FramePose& frames);

// A surface's vertices between two frames, in the model's own space. Frames past the
// surface's own show its last.
struct SurfaceMesh {
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;
};

void LerpSurface(const Md3Surface& surface, const FramePose& drawn, SurfaceMesh& out);

// The pose of a standing player (legs LEGS_IDLE, torso TORSO_STAND) and the frames of any
// pair of legs and torso sequences at ms milliseconds.
struct PlayerAnimation {
  int Legs = LEGS_IDLE;
  int Torso = TORSO_STAND;
};

PlayerPose PoseAtTime(const PlayerModels& models, const AnimationConfig& config,
                      const PlayerAnimation& animation, double ms);

// The player's bounds over its placed parts that have surfaces, at a pose (the frames'
// bounds, turned into the player's space).
struct Bounds {
  Vec3 Mins;
  Vec3 Maxs;
};

Bounds PartBounds(const Md3Model& model, const PartPose& pose);
Bounds PlayerBounds(const PlayerModels& models, const PlayerPose& pose);

} // namespace vendrimoor
