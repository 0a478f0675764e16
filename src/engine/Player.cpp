/*
 * Poses a three-part player and derives what is drawn from that pose. PosePlayer and PoseAtTime
 * give each part its frames and its place. They chain the torso onto the legs' interpolated tag
 * and the head onto the torso's, and LerpTag does the interpolation from tag arrays laid out frame
 * after frame. DrawnFrames and LerpSurface turn a part's frames into vertex positions and normals
 * in the part's own space. PartBounds and PlayerBounds turn the frame boxes into an axis-aligned
 * box in the player's space, and nothing is kept between calls.
 */
#include "engine/Player.h"

#include <algorithm>

namespace vendrimoor {

// Head is returned both for its own case and for any value outside the three enumerators, because
// the switch only breaks for it.
const Md3Model& PlayerModels::part(PlayerPart part) const {
  switch (part) {
  case PlayerPart::Legs:
    return Lower;
  case PlayerPart::Torso:
    return Upper;
  case PlayerPart::Head:
    break;
  }
  return Head;
}

const PartPose& PlayerPose::part(PlayerPart part) const {
  switch (part) {
  case PlayerPart::Legs:
    return Legs;
  case PlayerPart::Torso:
    return Torso;
  case PlayerPart::Head:
    break;
  }
  return Head;
}

namespace {

// Keeps a frame number inside the model's frames: with 10 frames, 12 reads frame 9 and -3 reads
// frame 0.
int ClampFrame(const Md3Model& model, int frame) {
  return std::clamp(frame, 0, model.frameCount() - 1);
}

// The child's space in the parent's world, for a tag given in the parent's model space.
Orientation OnTag(const Orientation& parent, const Orientation& tag) {
  Orientation child;
  child.Origin = Transform(parent, tag.Origin);
  for (int i = 0; i < 3; ++i) {
    child.Axis[i] = Rotate(parent.Axis, tag.Axis[i]);
  }
  return child;
}

// Widens bounds just enough to contain p, one axis at a time.
void Include(Bounds& bounds, Vec3 p) {
  bounds.Mins = {std::min(bounds.Mins.x, p.x), std::min(bounds.Mins.y, p.y),
                 std::min(bounds.Mins.z, p.z)};
  bounds.Maxs = {std::max(bounds.Maxs.x, p.x), std::max(bounds.Maxs.y, p.y),
                 std::max(bounds.Maxs.z, p.z)};
}

} // namespace

std::optional<Orientation> LerpTag(const Md3Model& model, const std::string& tagName,
                                   const FramePose& frames) {
  // Names are matched only among the first TagCount entries, which are frame 0's tags, and the
  // first tag with that name wins.
  for (int i = 0; i < model.TagCount; ++i) {
    if (model.Tags[static_cast<std::size_t>(i)].Name != tagName) {
      continue;
    }
    // Tags are stored frame after frame, TagCount per frame, so with 3 tags the second tag (i = 1)
    // of frame 4 sits at 4 * 3 + 1 = 13.
    const auto tagOf = [&](int frame) -> const Orientation& {
      return model.Tags[static_cast<std::size_t>(ClampFrame(model, frame) * model.TagCount + i)]
          .Place;
    };
    const Orientation& start = tagOf(frames.OldFrame);
    const Orientation& end = tagOf(frames.Frame);
    // BackLerp weighs the older frame: at 0.25 the origin is 25% OldFrame and 75% Frame, and at 0
    // it is Frame alone.
    const float back = frames.BackLerp;
    const float front = 1.0f - back;
    Orientation tag;
    tag.Origin = start.Origin * back + end.Origin * front;
    for (int axis = 0; axis < 3; ++axis) {
      // Blending two unit axes shortens them, so each axis is rescaled to unit length; the origin
      // is a point and is left as blended.
      tag.Axis[axis] = Normalized(start.Axis[axis] * back + end.Axis[axis] * front);
    }
    return tag;
  }
  return std::nullopt;
}

PlayerPose PosePlayer(const PlayerModels& models, const FramePose& legs, const FramePose& torso) {
  PlayerPose pose;
  pose.Legs.Frames = legs;
  pose.Torso.Frames = torso;
  // The torso must be placed before the head, which is built on pose.Torso.Place. A model without
  // the tag gives a default Orientation as the tag, the legs keep their default Place and the head
  // keeps its default Frames.
  pose.Torso.Place =
      OnTag(pose.Legs.Place, LerpTag(models.Lower, "tag_torso", legs).value_or(Orientation{}));
  pose.Head.Place =
      OnTag(pose.Torso.Place, LerpTag(models.Upper, "tag_head", torso).value_or(Orientation{}));
  return pose;
}

FramePose DrawnFrames(const Md3Model& model, const FramePose& frames) {
  const int count = model.frameCount();
  // Either frame out of range sends both to 0 while BackLerp is kept: with 10 frames, Frame 12,
  // OldFrame 3 and BackLerp 0.5 become 0, 0 and 0.5.
  if (frames.Frame < 0 || frames.Frame >= count || frames.OldFrame < 0 ||
      frames.OldFrame >= count) {
    return {0, 0, frames.BackLerp};
  }
  return frames;
}

void LerpSurface(const Md3Surface& surface, const FramePose& drawn, SurfaceMesh& out) {
  const auto count = static_cast<std::size_t>(surface.VertexCount);
  out.Positions.resize(count);
  out.Normals.resize(count);
  // The game takes a surface's vertices at the model's frame. A surface may hold fewer frames
  // than its model; there the game would read past the surface's vertices, so it shows its
  // last frame here instead.
  const auto frameStart = [&](int frame) {
    // Vertices are stored frame after frame, count per frame, so frame f starts at f * count; a
    // surface with no frames clamps to 0 rather than -1.
    const int last = std::max(surface.FrameCount - 1, 0);
    return surface.Vertices.data() + static_cast<std::size_t>(std::clamp(frame, 0, last)) * count;
  };
  const Md3Vertex* now = frameStart(drawn.Frame);
  const Md3Vertex* old = frameStart(drawn.OldFrame);
  const float back = drawn.BackLerp;
  const float front = 1.0f - back;
  const auto position = [](const Md3Vertex& v) {
    return Vec3{v.X * Md3XyzScale, v.Y * Md3XyzScale, v.Z * Md3XyzScale};
  };
  for (std::size_t i = 0; i < count; ++i) {
    // With no weight on the older frame, the position is copied from the newer frame and its
    // decoded normal is used without renormalising.
    if (back == 0) {
      out.Positions[i] = position(now[i]);
      out.Normals[i] = DecodeNormal(now[i].Normal);
    } else {
      out.Positions[i] = position(old[i]) * back + position(now[i]) * front;
      // Positions blend linearly, while blended normals are rescaled to unit length just like tag
      // axes.
      out.Normals[i] =
          Normalized(DecodeNormal(old[i].Normal) * back + DecodeNormal(now[i].Normal) * front);
    }
  }
}

PlayerPose PoseAtTime(const PlayerModels& models, const AnimationConfig& config,
                      const PlayerAnimation& animation, double ms) {
  // The legs and torso sequences are looked up by index in config.Animations and sampled at the
  // same ms.
  return PosePlayer(models, PoseAt(config.Animations[animation.Legs], ms),
                    PoseAt(config.Animations[animation.Torso], ms));
}

Bounds PartBounds(const Md3Model& model, const PartPose& pose) {
  const FramePose drawn = DrawnFrames(model, pose.Frames);
  // a is the older frame and b the newer, so the box holds the part anywhere between them.
  const Md3Frame& a = model.Frames[static_cast<std::size_t>(drawn.OldFrame)];
  const Md3Frame& b = model.Frames[static_cast<std::size_t>(drawn.Frame)];
  // Seeded with a real transformed point rather than empty bounds, so Include only ever widens
  // from there.
  Bounds bounds{Transform(pose.Place, a.Mins), Transform(pose.Place, a.Mins)};
  for (const Md3Frame* frame : {&a, &b}) {
    // Each bit of corner picks Maxs or Mins on one axis, so corner 5 (binary 101) is (Maxs.x,
    // Mins.y, Maxs.z). All eight corners are transformed because a rotated box's extremes can lie
    // at any of them.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{corner & 1 ? frame->Maxs.x : frame->Mins.x,
                   corner & 2 ? frame->Maxs.y : frame->Mins.y,
                   corner & 4 ? frame->Maxs.z : frame->Mins.z};
      Include(bounds, Transform(pose.Place, p));
    }
  }
  return bounds;
}

Bounds PlayerBounds(const PlayerModels& models, const PlayerPose& pose) {
  std::optional<Bounds> bounds;
  for (PlayerPart part : {PlayerPart::Legs, PlayerPart::Torso, PlayerPart::Head}) {
    // A part without surfaces draws nothing, wherever its tags put it.
    if (models.part(part).Surfaces.empty()) {
      continue;
    }
    const Bounds b = PartBounds(models.part(part), pose.part(part));
    if (!bounds) {
      bounds = b;
    } else {
      // b is already axis-aligned in the player's space, so its two corners bring in all of it.
      Include(*bounds, b.Mins);
      Include(*bounds, b.Maxs);
    }
  }
  // When no part has surfaces, the legs' box is returned anyway.
  return bounds ? *bounds : PartBounds(models.Lower, pose.Legs);
}

} // namespace vendrimoor
