#pragma once

// Trying a skin in the real game: the game client started on a small map of the installed
// game with the player wearing the skin, seen from behind (third person), the skin's loose
// files counting (a game that is not pure), and nothing of the painter's own game
// configuration changed.
//
// The client writes its configuration (q3config.cfg) into its home directory when it ends.
// So it runs with a home of its own (fs_homepath): the painter's game directory is linked
// into it as a .pk3dir folder (the engine searches such a folder as loose files, before the
// archives, as it searches the home directory), each of the painter's archives is linked
// beside it, and the painter's q3config.cfg is copied in, so the game looks as the painter
// set it up while the painter's own file stays as it was.

#include "engine/GameLocation.h"
#include "engine/Team.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vendrimoor {

// The game client programs to try for a game, best first: the painter's own choice, then
// the programs of the game's name on the search path (openarena for baseoa; ioquake3,
// quake3 for baseq3), then the engine's programs in the install (ioquake3.x86_64 and the
// like beside the game directory) and Debian's engine. Only those that exist and can be
// run; empty when there is none.
std::vector<std::filesystem::path> FindGameClients(const GameLocation& game,
                                                   const std::filesystem::path& chosen = {});

struct TryInGameRequest {
  GameLocation Game;
  std::filesystem::path Client; // the program to start
  std::string Model;
  std::string Skin;
  GameTeam Team;                // a team game (team deathmatch) on this team; none for free for all
  std::filesystem::path Home;   // the client's own home directory, made for the run
  std::string ExtraCommands;    // console lines run after the map has started (tests)
};

struct TryInGamePlan {
  std::filesystem::path Program;
  std::vector<std::string> Arguments;
  std::string Map; // the map it starts
};

// The first map of the game's own, small deathmatch maps that the game has (q3dm1,
// oa_dm1, ...); nullopt when it has none of them.
std::optional<std::string> SmallMap(const GameLocation& game);

// Makes the client's home (request.Home/<game>/: the links and the copied configuration,
// and the script the client runs) and returns the command that starts the client. Throws
// FileError naming the file it cannot make, std::invalid_argument for a model or skin name
// that would change the client's script (blanks, quotes, slashes, semicolons), and
// std::runtime_error when the game has no map to start.
TryInGamePlan PrepareTryInGame(const TryInGameRequest& request);

} // namespace vendrimoor
