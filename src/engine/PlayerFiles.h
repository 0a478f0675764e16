#pragma once

// A player model read from the game's files by name: models/players/<model>/lower.md3,
// upper.md3, head.md3 and animation.cfg, and the part skins beside them.

#include "engine/Animation.h"
#include "engine/Player.h"
#include "engine/ShaderResolve.h"
#include "engine/Skin.h"
#include "engine/Team.h"

#include <functional>
#include <optional>
#include <string>

namespace vendrimoor {

// "models/players/" + model + "/".
std::string PlayerDirectory(const std::string& model);

// The file name stem of each part's model and skin: "lower", "upper", "head".
std::string_view PartFileStem(PlayerPart part);

struct PlayerFiles {
  PlayerModels Models;
  std::optional<AnimationConfig> Animations; // none when animation.cfg is missing or broken
  std::string AnimationProblem;              // why, naming the file
};

// Reads the three models and animation.cfg. A missing or broken model throws ModelError
// naming its game path; a missing or broken animation.cfg is reported in AnimationProblem
// (the player can still be shown at its first frames).
PlayerFiles LoadPlayer(const ReadGameFile& read, const std::string& model);

// The skin files the game looks for, in its order, for one part of a skin (measured with
// the client):
//   legs and torso: in a free-for-all game <part>_<skin>_default.skin, then
//     <part>_<skin>.skin; on a team <part>_<skin>_<team>.skin, then the model's own
//     <part>_<team>.skin;
//   head: in a free-for-all game <skin>/head_default.skin, then head_<skin>.skin; on a team
//     <skin>/head_<team>.skin (in a folder named after the skin), then the model's own
//     head_<team>.skin.
// All in the model's directory.
std::vector<std::string> PartSkinCandidates(const std::string& model, PlayerPart part,
                                            const std::string& skin, GameTeam team = {});

// The skin of one part: the first of PartSkinCandidates the game has; nullopt when it has
// none.
std::optional<Skin> LoadPartSkin(const ReadGameFile& read, const std::string& model,
                                 PlayerPart part, const std::string& skin, GameTeam team = {});

// The icon files the game looks for, in its order, by the head's rule: in a free-for-all
// game <skin>/icon_default.tga, then icon_<skin>.tga; on a team <skin>/icon_<team>.tga, then
// the model's own icon_<team>.tga.
std::vector<std::string> IconCandidates(const std::string& model, const std::string& skin,
                                        GameTeam team = {});

// The game needs an icon to show the player at all. Empty when the first of IconCandidates
// it has loads; otherwise what the game does instead, naming the file: without any it shows
// its default model; when the icon's loader stops the game, it drops to the menu (or quits,
// for a picture too large for its memory).
std::string IconProblem(const ReadGameFile& read, const std::string& model,
                        const std::string& skin, GameTeam team = {});

} // namespace vendrimoor
