#pragma once

// Unpacking a directory of the game (such as models/players) into a game directory: the
// winning copy of each file, never replacing a file that is already there. Each file is
// written aside and renamed into place, so a cancelled or failed run leaves only whole files.

#include "engine/GameFiles.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

// True when gameDir/models/players holds at least one directory: the player models are
// unpacked there.
bool HasUnpackedPlayerModels(const std::filesystem::path& gameDir);

// The archives that hold the game's player models (the winning copies of the files below
// models/players), by file name, those that give the most files first.
std::vector<std::string> PlayerModelArchives(const GameFiles& game);

// True when files can be created in dir.
bool IsWritableDirectory(const std::filesystem::path& dir);

// The files below directory whose winning copy is not already a loose file of target, in
// game path order.
std::vector<GameFile> FilesToUnpack(const GameFiles& game, const std::filesystem::path& target,
                                    std::string_view directory);

struct UnpackReport {
  std::size_t Written = 0;
  std::size_t Kept = 0;              // already there, left as they were
  bool Cancelled = false;
  std::vector<std::string> Problems; // files that could not be read, skipped
};

// Called before each file with the number done so far; returning false cancels.
using UnpackProgress = std::function<bool(std::size_t done, std::size_t total)>;

// Writes each file to target/<its game path>. A file that cannot be read from its archive
// is reported and skipped. Throws FileError when a file cannot be written; what was written
// before stays.
UnpackReport Unpack(const GameFiles& game, const std::vector<GameFile>& files,
                    const std::filesystem::path& target, const UnpackProgress& progress = {});

} // namespace vendrimoor
