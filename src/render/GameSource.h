#pragma once

// The game's files for the view and the render tool: read and listed by game path.

#include "render/PlayerScene.h"

#include <filesystem>

namespace vendrimoor {

struct GameSource {
  ReadGameFile Read;
  ListGameFiles List;
};

// The files below the game directory gameDir.
GameSource OpenGameSource(const std::filesystem::path& gameDir);

} // namespace vendrimoor
