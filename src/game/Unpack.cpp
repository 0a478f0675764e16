/*
 * Finds the archives that hold the player models, checks whether a directory is writable, and
 * lists the files whose winning copy is not already a loose file of the target. Unpack writes each
 * listed file with WriteNewFile, counting written and kept files and noting read problems. It
 * calls progress before each file and once more at the end.
 */
#include "game/Unpack.h"

#include "platform/FileError.h"
#include "platform/NewFile.h"
#include "platform/TemporaryName.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

bool HasUnpackedPlayerModels(const fs::path& gameDir) {
  std::error_code ec;
  fs::directory_iterator it(gameDir / "models" / "players", ec);
  // An error opening or advancing the directory ends the scan with false; a status error counts as
  // not a directory.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code statusError;
    if (fs::is_directory(it->status(statusError))) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> PlayerModelArchives(const GameFiles& game) {
  std::map<std::string, std::size_t> files;
  for (const GameFile& file : game.filesBelow("models/players")) {
    if (file.Origin.InArchive()) {
      // Files are counted by archive file name only, so same-named archives in different
      // directories add together.
      ++files[file.Origin.Path.filename().string()];
    }
  }
  std::vector<std::pair<std::string, std::size_t>> counted(files.begin(), files.end());
  // A stable sort keeps the map's alphabetical order among archives with equal counts.
  std::stable_sort(counted.begin(), counted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> names;
  for (const auto& [name, count] : counted) {
    names.push_back(name);
  }
  return names;
}

bool IsWritableDirectory(const fs::path& dir) {
  std::error_code ec;
  const auto status = fs::status(dir, ec);
  if (ec || !fs::is_directory(status)) {
    return false;
  }
  // A directory without any write permission counts as read-only, also for a user (such
  // as root) whom the system would let write there anyway.
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((status.permissions() & write) == fs::perms::none) {
    return false;
  }
  // Opening with "x" fails rather than opening a file that is already there. The probe is removed
  // afterwards, and a failed removal still gives true.
  const auto probe = TemporaryNameBeside(dir / "vendrimoor", "probe");
  std::FILE* file = std::fopen(probe.string().c_str(), "wbx");
  if (file == nullptr) {
    return false;
  }
  std::fclose(file);
  fs::remove(probe, ec);
  return true;
}

std::vector<GameFile> FilesToUnpack(const GameFiles& game, const fs::path& target,
                                    std::string_view directory) {
  std::vector<GameFile> files;
  for (auto& file : game.filesBelow(directory)) {
    std::error_code ec;
    const bool alreadyInTarget =
        !file.Origin.InArchive() && fs::equivalent(file.Origin.Path, target / file.Path, ec);
    if (!alreadyInTarget) {
      files.push_back(std::move(file));
    }
  }
  return files;
}

UnpackReport Unpack(const GameFiles& game, const std::vector<GameFile>& files,
                    const fs::path& target, const UnpackProgress& progress) {
  UnpackReport report;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Returning false stops before file i, and files written earlier stay.
    if (progress && !progress(i, files.size())) {
      report.Cancelled = true;
      return report;
    }
    const auto& file = files[i];
    if (!SafeEntryName(file.Path)) {
      report.Problems.push_back(file.Path + ": not a name inside the game directory; skipped");
      continue;
    }
    const fs::path destination = target / file.Path;
    std::error_code ec;
    // symlink_status makes any existing entry count as kept, even a dangling link, without
    // following it.
    if (fs::exists(fs::symlink_status(destination, ec))) {
      ++report.Kept;
      continue;
    }
    std::string bytes;
    try {
      // Only FileError from reading becomes a problem; other exceptions propagate.
      bytes = game.read(file);
    } catch (const FileError& error) {
      report.Problems.push_back(error.what());
      continue;
    }
    fs::create_directories(destination.parent_path(), ec);
    if (ec) {
      // Unlike a read failure, a directory failure ends the whole run by throwing.
      throw FileError(destination.parent_path(), "cannot create the directory: " + ec.message());
    }
    // A false return from WriteNewFile is counted as a file already there.
    if (WriteNewFile(destination, bytes)) {
      ++report.Written;
    } else {
      ++report.Kept;
    }
  }
  if (progress) {
    // The final call reports everything done, and its return value is ignored.
    progress(files.size(), files.size());
  }
  return report;
}

} // namespace vendrimoor
