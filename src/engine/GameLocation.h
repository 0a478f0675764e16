#pragma once

// Where the engine looks for the files of one game. It reads two game directories: the
// install's (fs_basepath/<game>, read-only for most users) and the user's own
// (fs_homepath/<game>), and the user's files win. A directory chosen by the user is paired
// with the other one of its game when it is one of the usual places.

#include <filesystem>
#include <vector>

namespace vendrimoor {

struct GameLocation {
  std::filesystem::path Install; // the install's game directory; empty when there is none
  std::filesystem::path User;    // the user's own game directory; its files win over Install's
};

// One game's usual places: the user's game directory below the home directory, and the
// install's game directory in the places packages and installers put it, most likely first.
struct KnownGame {
  std::filesystem::path UserDir;                  // relative to the home directory
  std::vector<std::filesystem::path> InstallDirs; // absolute
};

// OpenArena and Quake 3 as Debian, the engine and the games' own installers lay them out.
const std::vector<KnownGame>& KnownGames();

// The game directories the engine reads when the user chose the directory chosen:
//   - the user's game directory of a known game: that, with the first of the game's
//     install directories that exists;
//   - an install directory of a known game: that, with the user's game directory below
//     home (which need not exist yet);
//   - any other directory: that alone, as User.
// Directories are compared as the file system finds them (links resolved).
GameLocation LocateGame(const std::filesystem::path& chosen, const std::filesystem::path& home,
                        const std::vector<KnownGame>& games = KnownGames());

// The game directory to show first when none is chosen yet: the user's own game directory
// of the first known game that has one below home, else the first install directory of a
// known game that exists; empty when there is neither.
std::filesystem::path FindGameDirectory(const std::filesystem::path& home,
                                        const std::vector<KnownGame>& games = KnownGames());

// The user's home directory ($HOME); empty when it is not set.
std::filesystem::path HomeDirectory();

// LocateGame with HomeDirectory() and KnownGames().
GameLocation LocateGame(const std::filesystem::path& chosen);

// True when a and b name the same directory.
bool SameDirectory(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace vendrimoor
