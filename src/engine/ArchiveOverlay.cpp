/*
 * Lays the files of one archive being checked, and single files about to be packed, over a
 * GameFiles view, and answers which file the engine would open for a game path. Added files are
 * kept in two maps keyed by GamePathKey. overLoose_ wins over everything; the game's own loose
 * files come next; then the checked archive and extra_; then the game's archives and .pk3dir
 * folders. addArchive keeps its archive open so that read can later pull an entry by the index
 * stored in its File. shaderScripts and looseNamedOtherwise build on find and on the game's
 * listings.
 */
#include "engine/ArchiveOverlay.h"

#include "engine/ShaderResolve.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "state/AsciiCase.h"

#include <zip.h>

#include <algorithm>
#include <set>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// Returns the part before the last "/" or "\": "models/x/head.skin" gives "models/x". A path
// without a separator gives the empty string, which game_.list reads as the top directory.
std::string DirectoryOf(std::string_view gamePath) {
  const auto slash = gamePath.find_last_of("/\\");
  return slash == std::string_view::npos ? std::string() : std::string(gamePath.substr(0, slash));
}

std::string NameOf(std::string_view gamePath) {
  const auto slash = gamePath.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? gamePath : gamePath.substr(slash + 1));
}

} // namespace

// The archive being checked, open for reading while the view lives.
struct ArchiveOverlay::Archive {
  fs::path Path;
  zip_t* Zip = nullptr;
  // The archive is only read, so it is discarded rather than closed, and nothing is written back.
  ~Archive() {
    if (Zip != nullptr) {
      zip_discard(Zip);
    }
  }
};

ArchiveOverlay::ArchiveOverlay(const GameFiles& game) : game_(game) {}

ArchiveOverlay::~ArchiveOverlay() = default;

// Indexes only file entries with usable names: null names, names SafeEntryName rejects and
// directory entries (trailing "/") are skipped. Each File keeps the entry's raw name and its
// index, which ReadArchiveEntry checks against each other when reading.
void ArchiveOverlay::addArchive(const fs::path& archive) {
  int code = 0;
  zip_t* zip = zip_open(archive.string().c_str(), ZIP_RDONLY, &code);
  if (zip == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw FileError(archive, "cannot be read as an archive: " + reason);
  }
  archive_ = std::make_unique<Archive>();
  archive_->Path = archive;
  archive_->Zip = zip;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name == nullptr || !SafeEntryName(name) || std::string_view(name).ends_with('/')) {
      continue;
    }
    File file;
    file.Path = name;
    // Path uses "/" for matching and messages, while Entry keeps the name as stored, since that is
    // what the archive is read by.
    std::replace(file.Path.begin(), file.Path.end(), '\\', '/');
    file.Where = archive.string() + ": " + name;
    file.Entry = name;
    file.Index = static_cast<std::uint64_t>(i);
    // A later entry of the same name wins, as in the engine.
    extra_[GamePathKey(name)] = std::move(file);
  }
}

// Files added here have no Entry and no Game, so read takes their bytes from disk. Through
// GamePathKey, "Scripts\x.shader" and "scripts/x.shader" share a key.
void ArchiveOverlay::addFile(std::string_view gamePath, const fs::path& disk, bool overLoose) {
  File file;
  file.Path = std::string(gamePath);
  std::replace(file.Path.begin(), file.Path.end(), '\\', '/');
  file.Where = disk.string();
  file.Disk = disk;
  (overLoose ? overLoose_ : extra_)[GamePathKey(gamePath)] = std::move(file);
}

// The checks run in the engine's precedence: an overLoose file, then a loose file of a game
// directory itself, then the checked archive and added files, then the game's archives or folders.
// game_.find already returns the engine's winner, so when that winner is loose, nothing in extra_
// can beat it.
std::optional<ArchiveOverlay::File> ArchiveOverlay::find(std::string_view gamePath) const {
  const std::string key = GamePathKey(gamePath);
  if (const auto over = overLoose_.find(key); over != overLoose_.end()) {
    return over->second;
  }
  const auto found = game_.find(gamePath);
  if (found && !found->Origin.InArchive() && !found->Origin.InFolder()) {
    File file;
    file.Path = found->Path;
    file.Where = found->Origin.Path.string();
    file.Loose = true;
    file.Game = found;
    return file;
  }
  if (const auto extra = extra_.find(key); extra != extra_.end()) {
    return extra->second;
  }
  // Reaching here, found is from an archive or a folder, because a loose winner was returned
  // above.
  if (!found) {
    return std::nullopt;
  }
  File file;
  file.Path = found->Path;
  file.Where = found->Origin.Path.string();
  if (found->Origin.InArchive()) {
    file.Where += ": " + found->Origin.Entry;
  }
  file.Game = found;
  return file;
}

// Game files go back to the view that found them. Checked-archive entries are read by index from
// the archive kept open by addArchive. Anything else is a disk file, refused when its size exceeds
// MaxGameFileSize; a failed size query is left to ReadBytes to report.
std::string ArchiveOverlay::read(const File& file) const {
  if (file.Game) {
    return game_.read(*file.Game);
  }
  if (!file.Entry.empty()) {
    if (!archive_) {
      throw FileError(file.Where, "no such entry");
    }
    return ReadArchiveEntry(archive_->Zip, file.Index, file.Entry, archive_->Path);
  }
  std::error_code ec;
  const auto size = fs::file_size(file.Disk, ec);
  if (!ec && size > MaxGameFileSize) {
    throw FileError(file.Disk, "too large (" + std::to_string(size) + " bytes)");
  }
  return ReadBytes(file.Disk);
}

std::optional<std::string> ArchiveOverlay::looseNamedOtherwise(std::string_view gamePath) const {
  // Searches only the game's listing, not the checked archive, and treats a listing error as none.
  // list keeps one entry per name regardless of case, so the match is against the spelling of the
  // place searched first. Example: for "models/x/head.skin", a loose "Head.skin" there is
  // returned.
  const std::string wanted = AsciiLower(NameOf(gamePath));
  try {
    for (const GameEntry& entry : game_.list(DirectoryOf(gamePath))) {
      if (entry.Type == GameEntry::Kind::File && !entry.Origin.InArchive() &&
          AsciiLower(entry.Name) == wanted && entry.Name != NameOf(gamePath)) {
        return entry.Name;
      }
    }
  } catch (const FileError&) {
    // An unreadable directory is reported on its own.
  }
  return std::nullopt;
}

std::vector<ArchiveOverlay::File> ArchiveOverlay::shaderScripts() const {
  // The game's scripts in the engine's listing order; the archive being checked is listed
  // where an archive that wins over every other one (and every folder) would be: after the
  // loose files.
  std::vector<std::string> paths;
  try {
    paths = game_.listInEngineOrder("scripts", ".shader");
  } catch (const FileError&) {
    // The engine lists what it can; so does the check.
  }
  std::vector<std::string> added;
  // overLoose_ is read first, then extra_. A path in both stays where it first appears, because
  // seen drops the later copy below.
  for (const auto* layer : {&overLoose_, &extra_}) {
    for (const auto& [key, file] : *layer) {
      // 8 is the length of "scripts/", so only files lying directly in scripts count, matched
      // regardless of case.
      if (key.starts_with("scripts/") && key.find('/', 8) == std::string::npos &&
          EndsWithIgnoringAsciiCase(key, ".shader")) {
        added.push_back(file.Path);
      }
    }
  }
  // Loose files lead the listing, so the added scripts go before the first archive or folder
  // script, or at the end when there is none. Example: [loose a, archived b] plus added c gives
  // [a, c, b].
  const auto firstInArchive = std::find_if(paths.begin(), paths.end(), [&](const std::string& path) {
    const auto found = game_.find(path);
    return found && (found->Origin.InArchive() || found->Origin.InFolder());
  });
  paths.insert(firstInArchive, added.begin(), added.end());
  std::vector<File> scripts;
  std::set<std::string> seen;
  // Each name is kept once, at its first position. find then picks the copy that wins, which may
  // be an added file even where the listed path came from the game.
  for (const std::string& path : paths) {
    if (!seen.insert(GamePathKey(path)).second) {
      continue;
    }
    if (auto file = find(path)) {
      scripts.push_back(std::move(*file));
    }
  }
  return scripts;
}

// list's FileError is returned rather than thrown. A missing directory lists as empty and so
// yields none.
std::optional<FileError> ArchiveOverlay::unreadable(std::string_view directory) const {
  try {
    game_.list(directory);
  } catch (const FileError& error) {
    return error;
  }
  return std::nullopt;
}

} // namespace vendrimoor
