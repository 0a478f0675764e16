#pragma once

// The game's files for the view, the render tool and the check, read and listed by game path as the
// engine finds them (loose files and .pk3 archives, in the engine's order).

#include "engine/PlayerScene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vendrimoor {

class GameFiles;
struct GameLocation;

struct GameSource {
  std::shared_ptr<const GameFiles> Files;
  ReadGameFile Read;
  ListGameFiles List;
  std::vector<std::string> Problems; // archives that could not be read, and the like
};

// The files of the game whose directory the user chose (paired with the other directory
// of the same game where it is one of the usual places).
GameSource OpenGameSource(const std::filesystem::path& gameDir);

// The files of the game in these directories.
GameSource OpenGameSource(const GameLocation& location);

} // namespace vendrimoor
