#pragma once

// Game data for tests: small .pk3 archives made on the spot, and the real player models of
// the free OpenArena data unpacked with Info-ZIP unzip for comparison.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vendrimoor::test {

// The game directory of Debian's openarena-data: archives only.
inline const std::filesystem::path OpenArenaData = "/usr/share/games/openarena/baseoa";

// Writes a zip archive holding these entries (name, bytes) in this order, deflated, or
// stored when stored is set. Names are written as given, also names a careful archiver
// would refuse. Throws std::runtime_error.
void MakeArchive(const std::filesystem::path& archive,
                 const std::vector<std::pair<std::string, std::string>>& entries,
                 bool stored = false);

// Unpacks the entries below models/players/ of every archive of gameDir with unzip into
// target, one archive after the other in the engine's order, so that a later archive's
// copy replaces an earlier one's. Throws std::runtime_error when unzip fails.
void UnzipPlayerModels(const std::filesystem::path& gameDir, const std::filesystem::path& target);

// Every regular file below root, as "/" separated paths relative to root, sorted.
std::vector<std::string> RegularFilesBelow(const std::filesystem::path& root);

} // namespace vendrimoor::test
