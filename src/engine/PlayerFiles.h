#pragma once

// A player model read from the game's files by name: models/players/<model>/lower.md3,
// upper.md3, head.md3 and animation.cfg, and the part skins beside them.

#include "engine/Animation.h"
#include "engine/Player.h"
#include "engine/Skin.h"

#include <functional>
#include <optional>
#include <string>

namespace vendrimoor {

// The bytes of a game file by its game path ("models/players/sarge/head.md3"), or nullopt
// when the game has no such file. May throw when a file exists but cannot be read.
using ReadGameFile = std::function<std::optional<std::string>(const std::string& gamePath)>;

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

// The skin of one part: models/players/<model>/<part>_<skin>.skin; nullopt when the game
// has no such file.
std::optional<Skin> LoadPartSkin(const ReadGameFile& read, const std::string& model,
                                 PlayerPart part, const std::string& skin);

} // namespace vendrimoor
