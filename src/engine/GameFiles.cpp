/*
 * Builds the engine's view of a game's files from an install directory and a user directory, and
 * finds, lists and reads files through it. Construction turns each directory into Places in search
 * order. Each directory contributes its own loose files first, then its .pk3dir folders and runs
 * of .pk3 archives, whose entries are indexed once by KeyOf; the user directory's Places precede
 * the install's. Every lookup walks Places front to back, and the first Place that has a name
 * wins, whether it answers from the file system or from the index. Archives stay open in Data for
 * the view's life, so reads use the indexes recorded at construction, and problems met while
 * building are collected rather than thrown.
 */
#include "engine/GameFiles.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "state/AsciiCase.h"

#include <zip.h>

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

using ZipHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using ZipFileHandle = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The engine's way of comparing names inside archives: ASCII letters without regard to
// case, and "\" and ":" the same as "/".
std::string KeyOf(std::string_view name) {
  // Maps each char to one char, so a key is as long as the name it came from. indexArchive relies
  // on this to cut a spelling and its key at the same positions.
  std::string key(name);
  for (auto& c : key) {
    c = c == '\\' || c == ':' ? '/' : AsciiLower(c);
  }
  return key;
}

// The engine's order of archive names: letters compared as upper case (so "_" sorts after
// them), "\" and ":" as "/", and bytes as the platform's char, as the engine compiled for
// it compares them.
bool EngineOrder(const std::string& a, const std::string& b) {
  // Example: "pak0.pk3" sorts before "pak1.pk3", and "zz.pk3" before "_a.pk3", because "Z" folds
  // to 0x5A and "_" stays 0x5F.
  const auto fold = [](char c) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c == '\\' || c == ':') {
      c = '/';
    }
    return static_cast<int>(c);
  };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = fold(a[i]);
    const int cb = fold(b[i]);
    if (ca != cb) {
      return ca < cb;
    }
  }
  // When one name is a prefix of the other, the shorter comes first: "pak.pk3" before
  // "pak.pk3dir".
  return a.size() < b.size();
}

bool IsArchiveName(const std::string& name) {
  return EndsWithIgnoringAsciiCase(name, ".pk3");
}

// A directory the engine reads as if it were an archive: its name ends in ".pk3dir",
// letter case aside.
bool IsFolderName(const std::string& name) {
  return EndsWithIgnoringAsciiCase(name, ".pk3dir");
}

// True when path, its links followed, is real or lies below it (real has its links resolved).
bool LiesInside(const fs::path& real, const fs::path& path) {
  // Compares whole path components, so "/g/skins" does not hold "/g/skinsX/a". A path that cannot
  // be resolved, or an empty real, gives false.
  std::error_code ec;
  const fs::path resolved = fs::canonical(path, ec);
  if (ec || real.empty()) {
    return false;
  }
  return std::mismatch(real.begin(), real.end(), resolved.begin(), resolved.end()).first ==
         real.end();
}

std::string WithSlashes(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A directory of the game as given by a caller: "/" separated, no separators at either end.
std::optional<std::string> DirectoryName(std::string_view directory) {
  // Any "..", even inside a name like "a..b", makes the directory unusable, and callers then list
  // nothing. Example: "\models\players\" gives "models/players".
  std::string name = WithSlashes(directory);
  while (!name.empty() && name.front() == '/') {
    name.erase(name.begin());
  }
  while (!name.empty() && name.back() == '/') {
    name.pop_back();
  }
  if (name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

// The top directory has the empty prefix, which every key starts with.
std::string PrefixOf(const std::string& directoryName) {
  return directoryName.empty() ? std::string() : KeyOf(directoryName) + "/";
}

std::string LastComponent(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ZipReason(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  return reason;
}

// An entry's stated size is believed up to TrustedEntrySize, more than any texture or model
// needs: its bytes are read into a buffer of that size. A larger claim is read into a
// buffer that starts at FirstReadSize and doubles as the bytes come, so that a small
// archive cannot make the view set aside hundreds of megabytes.
constexpr std::size_t TrustedEntrySize = std::size_t{16} << 20;
constexpr std::size_t FirstReadSize = std::size_t{64} << 10;

// These errors mean the path is absent, or a file stands where a directory is needed. Listings
// treat them as an empty directory rather than as a problem.
bool Missing(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

} // namespace

// Unlike KeyOf, it leaves ":" alone and drops every leading slash.
std::string GamePathKey(std::string_view gamePath) {
  std::string key = AsciiLower(gamePath);
  std::replace(key.begin(), key.end(), '\\', '/');
  while (!key.empty() && key.front() == '/') {
    key.erase(key.begin());
  }
  return key;
}

// Rejects names that start with a separator, begin with a drive letter such as "C:", or contain
// ".." or "::" anywhere; "a..b.tga" is rejected too.
bool SafeEntryName(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) {
    return false;
  }
  const bool drive = name.size() >= 2 && name[1] == ':' &&
                     ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return !drive && name.find("..") == std::string_view::npos &&
         name.find("::") == std::string_view::npos;
}

struct GameFiles::Data {
  // Each archive stays open for the view's life; Entry::Archive and Directory::Archive are
  // positions in Data::Archives.
  struct Archive {
    fs::path Path;
    ZipHandle Zip{nullptr, &zip_discard};
  };
  // The winning entry of one name among a run of archives.
  struct Entry {
    std::size_t Archive = 0;
    zip_uint64_t Index = 0;
    std::string Name; // as stored
    std::uint64_t Size = 0;
  };
  struct Directory {
    std::size_t Archive = 0;
    std::string Name; // spelt as the archive searched first spells it
  };
  // One stop of the engine's search: a loose directory (a game directory itself, or a
  // .pk3dir folder), or archives that follow each other in the search order, merged into
  // one index.
  struct Place {
    fs::path Root; // the loose directory; empty for archives
    fs::path Real; // a folder's own path with links resolved; empty for a game directory
    std::map<std::string, Entry> Files;           // by KeyOf(name)
    std::map<std::string, Directory> Directories; // by KeyOf(name), no trailing "/"
    std::vector<std::size_t> Archives;            // the first searched last

    // A Place with a Root is a loose directory; one that also has Real is a .pk3dir folder, whose
    // paths are checked against Real.
    bool loose() const { return !Root.empty(); }
    bool folder() const { return !Real.empty(); }
    // A path below a loose directory may be used: a folder's must lie inside the folder,
    // its links followed.
    bool holds(const fs::path& path) const { return !folder() || LiesInside(Real, path); }
    // An entry met while walking a loose directory that holds the walk's start: only a link
    // can lead out of it.
    template <typename DirEntry> bool holdsEntry(const DirEntry& entry) const {
      std::error_code ec;
      // Plain entries need no check; a link is resolved and must land inside Real.
      return !folder() || !entry.is_symlink(ec) || holds(entry.path());
    }
    FileOrigin origin(const fs::path& path) const {
      // The folder's root travels with the origin, so that GameFiles::read can check again that
      // the file lies inside it.
      return {path, {}, 0, folder() ? Root : fs::path()};
    }
  };

  GameLocation Location;
  std::vector<Archive> Archives; // in the engine's order, the first searched last
  std::vector<Place> Places;     // in search order: the user's game directory first
  std::vector<ArchiveProblem> Problems;

  void addDirectory(const fs::path& root);
  void indexArchive(Place& place, const fs::path& path);
  std::optional<Place> openFolder(const fs::path& path);
  // Spells the path with "/" and keeps the entry's name as stored, which ReadArchiveEntry compares
  // with the archive at read time.
  GameFile fileOf(const Entry& entry) const {
    return {WithSlashes(entry.Name), entry.Size,
            {Archives[entry.Archive].Path, entry.Name, entry.Index, {}}};
  }
};

void GameFiles::Data::addDirectory(const fs::path& root) {
  // The archives and the folders, sorted together by name: the engine sorts each kind and
  // merges the two lists, and searches the one that sorts last first.
  struct Pack {
    fs::path Path;
    bool Folder = false;
  };
  std::vector<Pack> packs;
  std::error_code ec;
  fs::directory_iterator it(root, ec);
  // status follows links, so a link to an archive or folder counts as one. An entry whose status
  // cannot be read fits neither test and is left out.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code statusError;
    const auto name = it->path().filename().string();
    const auto status = it->status(statusError);
    if (IsArchiveName(name) && fs::is_regular_file(status)) {
      packs.push_back({it->path(), false});
    } else if (IsFolderName(name) && fs::is_directory(status)) {
      packs.push_back({it->path(), true});
    }
  }
  // A missing directory adds nothing and reports no problem. Any other error ends the walk,
  // keeping the packs found so far.
  if (ec && !Missing(ec)) {
    Problems.push_back({root, "cannot read the directory: " + ec.message()});
  }
  std::sort(packs.begin(), packs.end(), [](const Pack& a, const Pack& b) {
    return EngineOrder(a.Path.filename().string(), b.Path.filename().string());
  });
  // Example: sorted packs a.pk3, b.pk3dir, c.pk3, d.pk3 give places {a}, b, {c, d}, then the root.
  // Reversed, the root is searched first, then {c, d}, b and {a}. Inside {c, d}, d was indexed
  // last, so its entries replaced c's.
  std::vector<Place> places; // the first searched last
  for (const auto& pack : packs) {
    if (pack.Folder) {
      if (auto folder = openFolder(pack.Path)) {
        places.push_back(std::move(*folder));
      }
      continue;
    }
    // Consecutive archives share one Place; a folder between them starts a new one.
    if (places.empty() || places.back().loose()) {
      places.emplace_back();
    }
    indexArchive(places.back(), pack.Path);
  }
  // The directory's own loose files are searched before any of its packs.
  places.push_back(Place{root, {}, {}, {}, {}});
  // Inserts at the front, so a directory added later is searched before one added earlier. The
  // user directory, added second by the constructor, therefore comes first.
  Places.insert(Places.begin(), std::make_move_iterator(places.rbegin()),
                std::make_move_iterator(places.rend()));
}

std::optional<GameFiles::Data::Place> GameFiles::Data::openFolder(const fs::path& path) {
  std::error_code ec;
  // Real is the folder with its links resolved. A folder that cannot be resolved is dropped and
  // reported as a problem.
  Place folder{path, fs::canonical(path, ec), {}, {}, {}};
  if (ec) {
    Problems.push_back({path, "cannot be read: " + ec.message()});
    return std::nullopt;
  }
  // Links that lead out of the folder are reported once, with the first one met.
  std::size_t outside = 0;
  std::string firstOutside;
  // Subdirectories with denied permission are skipped; any other walk error ends the count
  // quietly.
  fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code linkError;
    // Counts only links whose targets exist and resolve outside Real. The folder is still used,
    // and holds keeps such paths out at lookup time.
    if (it->is_symlink(linkError) && fs::exists(it->path(), linkError) &&
        !folder.holds(it->path()) && outside++ == 0) {
      firstOutside = it->path().lexically_relative(path).generic_string();
    }
  }
  if (outside > 0) {
    Problems.push_back({path, std::to_string(outside) + (outside == 1 ? " link" : " links") +
                                  " that lead out of the folder never used, such as \"" +
                                  firstOutside + "\""});
  }
  return folder;
}

void GameFiles::Data::indexArchive(Place& place, const fs::path& path) {
  int code = 0;
  ZipHandle zip(zip_open(path.string().c_str(), ZIP_RDONLY, &code), &zip_discard);
  // An unreadable archive becomes a problem and adds nothing, leaving place as it was.
  if (!zip) {
    Problems.push_back({path, "cannot be read: " + ZipReason(code)});
    return;
  }
  // The position this archive takes in Archives once pushed at the end; Entry and Directory refer
  // to it by this number.
  const std::size_t archive = Archives.size();
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  std::size_t unsafe = 0;
  std::string firstUnsafe;
  for (zip_uint64_t i = 0; count > 0 && i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    // Entries whose stat fails, or that lack a name or a size, are passed over without a problem.
    if (zip_stat_index(zip.get(), i, ZIP_FL_ENC_RAW, &stat) != 0 ||
        (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE) ||
        stat.name == nullptr || stat.name[0] == '\0') {
      continue;
    }
    const std::string name = stat.name;
    if (!SafeEntryName(name)) {
      if (unsafe++ == 0) {
        firstUnsafe = name;
      }
      continue;
    }
    const bool isDirectory = IsSeparator(name.back());
    const std::string key = KeyOf(isDirectory ? name.substr(0, name.size() - 1) : name);
    if (!isDirectory) {
      // A later entry of the same key, in this archive or in a later one sharing the Place,
      // replaces this one.
      place.Files[key] = {archive, i, name, stat.size};
    }
    // The directories the entry lies in (and the entry itself when it is one).
    const std::string spelt = WithSlashes(name);
    // Walks back through the separators. For "Models/Players/Sarge/head.md3" it records
    // "models/players/sarge", "models/players" and "models", each with its spelling taken from the
    // name. Because a key and its spelling have the same length, one end position cuts both.
    for (auto end = isDirectory ? spelt.size() - 1 : spelt.rfind('/');
         end != std::string::npos && end > 0; end = spelt.rfind('/', end - 1)) {
      place.Directories[key.substr(0, end)] = {archive, spelt.substr(0, end)};
    }
  }
  if (unsafe > 0) {
    Problems.push_back({path, std::to_string(unsafe) + (unsafe == 1 ? " entry" : " entries") +
                                  " whose names are absolute or contain \"..\" or \"::\" never "
                                  "used, such as \"" +
                                  firstUnsafe + "\""});
  }
  // Recorded only after a successful open, so Place::Archives and Archives stay in step with the
  // number given out above.
  place.Archives.push_back(Archives.size());
  Archives.push_back({path, std::move(zip)});
}

// An empty Install or User is skipped, and a User that is the same directory as Install is not
// added twice.
GameFiles::GameFiles(const GameLocation& location) : data_(std::make_unique<Data>()) {
  data_->Location = location;
  if (!location.Install.empty()) {
    data_->addDirectory(location.Install);
  }
  if (!location.User.empty() && !SameDirectory(location.User, location.Install)) {
    data_->addDirectory(location.User);
  }
}

GameFiles::~GameFiles() = default;
GameFiles::GameFiles(GameFiles&&) noexcept = default;
GameFiles& GameFiles::operator=(GameFiles&&) noexcept = default;

const GameLocation& GameFiles::location() const {
  return data_->Location;
}

std::vector<fs::path> GameFiles::archives() const {
  std::vector<fs::path> paths;
  for (const auto& archive : data_->Archives) {
    paths.push_back(archive.Path);
  }
  return paths;
}

const std::vector<ArchiveProblem>& GameFiles::problems() const {
  return data_->Problems;
}

// The first Place that has the path wins. A loose directory is asked of the file system with the
// spelling given, while archives are matched by KeyOf regardless of case. A path with ".." or "::"
// anywhere is never found.
std::optional<GameFile> GameFiles::find(std::string_view gamePath) const {
  std::string name(gamePath);
  if (!name.empty() && IsSeparator(name.front())) {
    name.erase(name.begin());
  }
  if (name.empty() || name.find("..") != std::string::npos ||
      name.find("::") != std::string::npos) {
    return std::nullopt;
  }
  // The file system reads "a//b" as "a/b", as it does for the engine.
  std::string loose = WithSlashes(name);
  while (!loose.empty() && loose.front() == '/') {
    loose.erase(loose.begin());
  }
  const fs::path relative(loose);
  // Rejects a relative path that still carries a root name or root directory, such as a drive name
  // on Windows, for loose lookups only; archives are still searched.
  const bool looseUsable = !loose.empty() && !relative.has_root_name() && !relative.has_root_directory();
  const std::string key = KeyOf(name);
  for (const auto& place : data_->Places) {
    if (place.loose()) {
      const auto path = place.Root / relative;
      std::error_code ec;
      // A file that a folder's link leads out of is passed over, and the search goes on to later
      // Places.
      if (looseUsable && fs::is_regular_file(path, ec) && place.holds(path)) {
        const auto size = fs::file_size(path, ec);
        // A size that cannot be read is reported as 0.
        return GameFile{loose, ec ? 0 : size, place.origin(path)};
      }
      continue;
    }
    const auto it = place.Files.find(key);
    if (it != place.Files.end()) {
      return data_->fileOf(it->second);
    }
  }
  return std::nullopt;
}

std::string GameFiles::read(const GameFile& file) const {
  const auto& origin = file.Origin;
  if (!origin.InArchive()) {
    std::error_code ec;
    // Links may have changed since the lookup, so a folder file is checked again. If the folder
    // cannot be resolved, canonical yields an empty path, LiesInside returns false, and the read
    // is refused.
    if (origin.InFolder() && !LiesInside(fs::canonical(origin.Folder, ec), origin.Path)) {
      throw FileError(origin.Path, "leads out of the folder " + origin.Folder.string());
    }
    const auto size = fs::file_size(origin.Path, ec);
    if (!ec && size > MaxGameFileSize) {
      throw FileError(origin.Path, "too large (" + std::to_string(size) + " bytes)");
    }
    return ReadBytes(origin.Path);
  }
  // The archive is matched by path among this view's open archives, so a GameFile naming an
  // archive this view did not open is refused.
  const auto archive = std::find_if(data_->Archives.begin(), data_->Archives.end(),
                                    [&](const Data::Archive& a) { return a.Path == origin.Path; });
  if (archive == data_->Archives.end()) {
    throw FileError(origin.Path, "not an archive of this game");
  }
  return ReadArchiveEntry(archive->Zip.get(), origin.Index, origin.Entry, origin.Path);
}

// Opens the archive just for this call and lists every entry that is not a directory, in stored
// order and without the SafeEntryName check.
std::vector<std::string> ArchiveEntryNames(const fs::path& archive) {
  int code = 0;
  ZipHandle zip(zip_open(archive.string().c_str(), ZIP_RDONLY, &code), &zip_discard);
  if (!zip) {
    throw FileError(archive, "cannot be read as an archive: " + ZipReason(code));
  }
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_uint64_t i = 0; count > 0 && i < static_cast<zip_uint64_t>(count); ++i) {
    const char* name = zip_get_name(zip.get(), i, ZIP_FL_ENC_RAW);
    if (name != nullptr && name[0] != '\0' && !IsSeparator(std::string_view(name).back())) {
      names.emplace_back(name);
    }
  }
  return names;
}

std::string ReadArchiveEntry(zip_t* zip, std::uint64_t index, const std::string& name,
                             const fs::path& archivePath) {
  const auto failed = [&](const std::string& reason) {
    return FileError(archivePath, name + ": " + reason);
  };
  zip_stat_t stat;
  // The entry at index must carry exactly the expected name and a known size, so an index paired
  // with the wrong name fails as "no such entry".
  if (zip_stat_index(zip, index, ZIP_FL_ENC_RAW, &stat) != 0 || stat.name == nullptr ||
      name != stat.name || !(stat.valid & ZIP_STAT_SIZE)) {
    throw failed("no such entry");
  }
  if (stat.size > MaxGameFileSize) {
    throw failed("too large (" + std::to_string(stat.size) + " bytes)");
  }
  ZipFileHandle entry(zip_fopen_index(zip, index, 0), &zip_fclose);
  if (!entry) {
    throw failed(zip_strerror(zip));
  }
  const auto size = static_cast<std::size_t>(stat.size);
  // A size up to TrustedEntrySize is read into one buffer of that size; above it, the buffer
  // starts at FirstReadSize. Example: a claimed 20 MiB entry resizes to 64 KiB, then 128 KiB, 256
  // KiB and so on, doubling each time it fills and ending at exactly 20 MiB.
  const std::size_t first = size <= TrustedEntrySize ? size : FirstReadSize;
  std::string bytes;
  std::size_t done = 0;
  while (done < size) {
    // Grows only when full. A zero size never enters the loop and yields an empty string.
    if (done == bytes.size()) {
      bytes.resize(std::min(size, std::max(2 * done, first)));
    }
    const auto n = zip_fread(entry.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      throw failed(zip_file_strerror(entry.get()));
    }
    // Zero bytes before the stated size means the entry is shorter than it claims.
    if (n == 0) {
      throw failed("ends after " + std::to_string(done) + " of " + std::to_string(size) + " bytes");
    }
    done += static_cast<std::size_t>(n);
  }
  // Reading on to the end lets the archive check the entry's checksum and length.
  char extra = 0;
  const auto n = zip_fread(entry.get(), &extra, 1);
  if (n < 0) {
    throw failed(zip_file_strerror(entry.get()));
  }
  if (n > 0) {
    throw failed("longer than its stated size");
  }
  return bytes;
}

// Keeps a name from the first Place that has it, letter case aside, and only when it ends in
// extension regardless of case. Loose directories give names in the order the file system iterates
// them, as "directory/name" in the caller's spelling. Archives give the entry's own spelling. A
// walk error in a loose directory ends that directory's part quietly.
std::vector<std::string> GameFiles::listInEngineOrder(std::string_view directory,
                                                      std::string_view extension) const {
  std::vector<std::string> names;
  std::set<std::string> seen; // names in lower case
  const auto name = DirectoryName(directory);
  if (!name) {
    return names;
  }
  const auto add = [&](const std::string& fileName, const std::string& gamePath) {
    if (EndsWithIgnoringAsciiCase(fileName, extension) && seen.insert(AsciiLower(fileName)).second) {
      names.push_back(gamePath);
    }
  };
  const std::string prefix = PrefixOf(*name); // in lower case
  const std::string loosePrefix = name->empty() ? std::string() : *name + "/";
  for (const auto& place : data_->Places) {
    if (place.loose()) {
      const fs::path looseDir = name->empty() ? place.Root : place.Root / *name;
      if (!place.holds(looseDir)) {
        continue;
      }
      std::error_code ec;
      fs::directory_iterator it(looseDir, ec);
      for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        if (fs::is_regular_file(it->status(statusError)) && place.holdsEntry(*it)) {
          const std::string file = it->path().filename().string();
          add(file, loosePrefix + file);
        }
      }
      continue;
    }
    // place.Archives holds the first searched last, so walking it backwards visits the archive
    // searched first, first.
    for (auto archive = place.Archives.rbegin(); archive != place.Archives.rend(); ++archive) {
      zip_t* zip = data_->Archives[*archive].Zip.get();
      const zip_int64_t count = zip_get_num_entries(zip, 0);
      for (zip_uint64_t i = 0; count > 0 && i < static_cast<zip_uint64_t>(count); ++i) {
        const char* entry = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        if (entry == nullptr || !SafeEntryName(entry)) {
          continue;
        }
        const std::string spelt = WithSlashes(entry);
        // The entry must lie directly in the directory: its start matches the prefix regardless of
        // case, and no "/" follows.
        if (spelt.size() > prefix.size() && KeyOf(spelt.substr(0, prefix.size())) == prefix &&
            spelt.find('/', prefix.size()) == std::string::npos) {
          add(spelt.substr(prefix.size()), spelt);
        }
      }
    }
  }
  return names;
}

// Returns none when no Place has the path; a file that is found but cannot be read throws from
// read.
std::optional<std::string> GameFiles::readFile(std::string_view gamePath) const {
  const auto file = find(gamePath);
  if (!file) {
    return std::nullopt;
  }
  return read(*file);
}

// Merges entries by lowercase key, and try_emplace keeps the first Place's, so an earlier loose
// directory hides a same-named file or directory of any later Place. The result is sorted by key,
// not by spelling.
std::vector<GameEntry> GameFiles::list(std::string_view directory) const {
  const auto name = DirectoryName(directory);
  if (!name) {
    return {};
  }
  const std::string prefix = PrefixOf(*name);
  std::map<std::string, GameEntry> merged;
  for (const auto& place : data_->Places) {
    if (place.loose()) {
      // A loose directory is joined with the caller's spelling, so where letter case counts, only
      // that spelling is found.
      const fs::path looseDir = place.Root / *name;
      if (!place.holds(looseDir)) {
        continue;
      }
      std::error_code ec;
      fs::directory_iterator it(looseDir, ec);
      for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!place.holdsEntry(*it)) {
          continue;
        }
        GameEntry entry;
        entry.Name = it->path().filename().string();
        entry.Origin = place.origin(it->path());
        std::error_code statusError;
        const auto status = it->status(statusError);
        // An entry whose type cannot be read is still listed, as Unreadable with the reason. Kinds
        // other than file and directory are left out.
        if (statusError) {
          entry.Type = GameEntry::Kind::Unreadable;
          entry.Reason = statusError.message();
        } else if (fs::is_directory(status)) {
          entry.Type = GameEntry::Kind::Directory;
        } else if (fs::is_regular_file(status)) {
          entry.Type = GameEntry::Kind::File;
          entry.Size = it->file_size(statusError);
        } else {
          continue;
        }
        merged.try_emplace(KeyOf(entry.Name), std::move(entry));
      }
      // A missing directory lists as empty. Any other error throws, even after some entries were
      // gathered.
      if (ec && !Missing(ec)) {
        throw FileError(looseDir, "cannot read the directory: " + ec.message());
      }
      continue;
    }
    // Keys below prefix form one run in the sorted map, starting at lower_bound; only those with
    // no further "/" lie directly in the directory.
    for (auto file = place.Files.lower_bound(prefix);
         file != place.Files.end() && file->first.starts_with(prefix); ++file) {
      const auto rest = std::string_view(file->first).substr(prefix.size());
      if (rest.find('/') != std::string_view::npos) {
        continue;
      }
      const auto found = data_->fileOf(file->second);
      merged.try_emplace(std::string(rest), GameEntry{LastComponent(found.Path),
                                                      GameEntry::Kind::File, found.Size,
                                                      found.Origin, {}});
    }
    // Directories come from the index built from entry paths, so a directory an archive holds only
    // through its files is listed too, with an origin naming the archive but no entry.
    for (auto sub = place.Directories.lower_bound(prefix);
         sub != place.Directories.end() && sub->first.starts_with(prefix); ++sub) {
      const auto rest = std::string_view(sub->first).substr(prefix.size());
      if (rest.empty() || rest.find('/') != std::string_view::npos) {
        continue;
      }
      merged.try_emplace(std::string(rest),
                         GameEntry{LastComponent(sub->second.Name), GameEntry::Kind::Directory, 0,
                                   {data_->Archives[sub->second.Archive].Path, {}, 0, {}}, {}});
    }
  }
  std::vector<GameEntry> entries;
  entries.reserve(merged.size());
  for (auto& [key, entry] : merged) {
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Works like list, but through every depth and for files only, with the first Place winning per
// key. Loose paths are made relative to Root with "/" separators. Since permission errors are not
// skipped here, they throw.
std::vector<GameFile> GameFiles::filesBelow(std::string_view directory) const {
  const auto name = DirectoryName(directory);
  if (!name) {
    return {};
  }
  const std::string prefix = PrefixOf(*name);
  std::map<std::string, GameFile> merged;
  for (const auto& place : data_->Places) {
    if (place.loose()) {
      const fs::path looseDir = place.Root / *name;
      if (!place.holds(looseDir)) {
        continue;
      }
      std::error_code ec;
      fs::recursive_directory_iterator it(looseDir, ec);
      for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        if (!fs::is_regular_file(it->status(statusError)) || !place.holdsEntry(*it)) {
          continue;
        }
        const std::string path = it->path().lexically_relative(place.Root).generic_string();
        const auto size = it->file_size(statusError);
        merged.try_emplace(KeyOf(path),
                           GameFile{path, statusError ? 0 : size, place.origin(it->path())});
      }
      if (ec && !Missing(ec)) {
        throw FileError(looseDir, "cannot read the directory: " + ec.message());
      }
      continue;
    }
    for (auto file = place.Files.lower_bound(prefix);
         file != place.Files.end() && file->first.starts_with(prefix); ++file) {
      merged.try_emplace(file->first, data_->fileOf(file->second));
    }
  }
  std::vector<GameFile> files;
  files.reserve(merged.size());
  for (auto& [key, file] : merged) {
    files.push_back(std::move(file));
  }
  return files;
}

std::optional<GameFile> GameFiles::findInArchives(std::string_view gamePath) const {
  const std::string name = WithSlashes(gamePath);
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
      name.find("::") != std::string::npos) {
    return std::nullopt;
  }
  const std::string key = KeyOf(name);
  for (const auto& place : data_->Places) {
    if (!place.loose()) {
      if (const auto it = place.Files.find(key); it != place.Files.end()) {
        return data_->fileOf(it->second);
      }
      continue;
    }
    if (!place.folder()) {
      continue;
    }
    const fs::path path = place.Root / fs::path(name);
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && place.holds(path)) {
      const auto size = fs::file_size(path, ec);
      return GameFile{name, ec ? 0 : size, place.origin(path)};
    }
  }
  return std::nullopt;
}

// True when an archive indexes a file at any depth below the directory, or a .pk3dir folder holds
// a regular file there. The game directories' own loose files do not count, and a folder's links
// leading out of it are ignored.
bool GameFiles::archivesHold(std::string_view directory) const {
  const auto name = DirectoryName(directory);
  if (!name) {
    return false;
  }
  const std::string prefix = PrefixOf(*name);
  return std::any_of(data_->Places.begin(), data_->Places.end(), [&](const Data::Place& place) {
    if (!place.loose()) {
      // lower_bound finds the first key at or after the prefix; the directory holds files exactly
      // when that key starts with it.
      const auto file = place.Files.lower_bound(prefix);
      return file != place.Files.end() && file->first.starts_with(prefix);
    }
    if (!place.folder() || !place.holds(place.Root / *name)) {
      return false;
    }
    std::error_code ec;
    fs::recursive_directory_iterator it(place.Root / *name,
                                        fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code statusError;
      if (fs::is_regular_file(it->status(statusError)) && place.holdsEntry(*it)) {
        return true;
      }
    }
    return false;
  });
}

// Collects the model directories under models/players, as list merges them, that hold a file whose
// name ends in "_default.skin" with at least one char before it. The match counts letter case:
// "lower_default.skin" qualifies, while "_default.skin" alone or "LOWER_DEFAULT.SKIN" does not. A
// listing error throws out of the call.
std::vector<std::string> GameFiles::playerModels() const {
  static constexpr std::string_view DefaultSkin = "_default.skin";
  std::vector<std::string> models;
  for (const auto& model : list("models/players")) {
    if (model.Type != GameEntry::Kind::Directory) {
      continue;
    }
    const auto files = list("models/players/" + model.Name);
    const bool hasDefaultSkin = std::any_of(files.begin(), files.end(), [](const GameEntry& f) {
      return f.Type == GameEntry::Kind::File && f.Name.size() > DefaultSkin.size() &&
             f.Name.ends_with(DefaultSkin);
    });
    if (hasDefaultSkin) {
      models.push_back(model.Name);
    }
  }
  return models;
}

} // namespace vendrimoor
