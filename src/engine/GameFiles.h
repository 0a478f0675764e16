#pragma once

// The files of a game as the engine sees them, read-only: the loose files below each game
// directory, the .pk3 archives in it and its .pk3dir folders, which the engine reads as if
// they were archives of that name. Searched in the engine's order:
//   1. loose files of the user's game directory (names matched as the file system does),
//   2. the user's archives and folders, the one whose name sorts later first (names
//      compared without regard to letter case, so "b.pk3dir" lies between "a.pk3" and
//      "c.pk3"); entry names in an archive matched without regard to letter case, files of
//      a folder as loose files are: by their path below the folder, as the file system
//      matches names,
//   3. loose files of the install's game directory,
//   4. the install's archives and folders, in the same order.
// The first place that holds a file wins. Within one archive a later entry wins over an
// earlier one of the same name. An archive that cannot be read is reported and skipped;
// entries whose names are absolute or contain ".." or "::" (which the engine never opens)
// are reported and never used. A folder holds files from other people: a link in it that
// leads out of the folder is reported and never followed (the engine would follow it). A
// pure server makes the engine skip folders as it skips loose files; this view is the
// game's as it runs on its own.
//
// Game paths use "/" (the engine also takes "\"), are relative to the game directory and
// name files as the engine does, for example "models/players/sarge/head.md3".
//
// Archives stay open while the object lives. It is not meant to be used from several
// threads at once.

#include "engine/GameLocation.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// libzip's archive handle.
struct zip;

namespace vendrimoor {

// Where the copy of a file that the engine uses is.
struct FileOrigin {
  std::filesystem::path Path; // the loose file itself, or the archive that holds the file
  std::string Entry;          // the entry's name as the archive stores it; empty when loose
  std::uint64_t Index = 0;    // the entry's position in the archive
  std::filesystem::path Folder; // the .pk3dir folder a loose file lies in; empty for the
                                // game directory's own loose files and for archive entries

  bool InArchive() const { return !Entry.empty(); }
  bool InFolder() const { return !Folder.empty(); }
  bool operator==(const FileOrigin&) const = default;
};

// One file of the game.
struct GameFile {
  std::string Path;       // its game path, spelt as where it was found spells it
  std::uint64_t Size = 0; // in bytes
  FileOrigin Origin;
};

// One entry of a directory of the game.
struct GameEntry {
  enum class Kind { File, Directory, Unreadable };
  std::string Name;       // the entry's own name in the directory
  Kind Type = Kind::File;
  std::uint64_t Size = 0; // files only
  FileOrigin Origin;      // a file's winning copy; for a directory, the loose directory (in
                          // the game directory or a folder) or the archive searched first
                          // that holds something below it
  std::string Reason;     // Unreadable: why the entry's kind could not be read
};

// An archive or folder that could not be read (and was skipped), or entries of an archive
// or links in a folder that are never used.
struct ArchiveProblem {
  std::filesystem::path Archive;
  std::string Reason;
};

// Largest file the view reads: no game file comes near it, and an archive that claims
// more is refused before anything is allocated.
inline constexpr std::uint64_t MaxGameFileSize = std::uint64_t{512} << 20;

class GameFiles {
public:
  // Opens the game's directories and reads the index of every archive in them.
  explicit GameFiles(const GameLocation& location);
  ~GameFiles();
  GameFiles(GameFiles&&) noexcept;
  GameFiles& operator=(GameFiles&&) noexcept;
  GameFiles(const GameFiles&) = delete;
  GameFiles& operator=(const GameFiles&) = delete;

  const GameLocation& location() const;

  // The .pk3 archives that were read, in the engine's order: the first is searched last.
  // Folders are not among them: they are searched as directories, not opened as archives.
  std::vector<std::filesystem::path> archives() const;

  // Archives and folders that could not be read, archive entries that are never used and
  // links in folders that lead out of them.
  const std::vector<ArchiveProblem>& problems() const;

  // The file the engine opens for this game path, or none. A leading "/" is dropped, as
  // the engine does; a path containing ".." or "::" finds nothing.
  std::optional<GameFile> find(std::string_view gamePath) const;

  // The bytes of a file found by this view. Throws FileError naming the file (or the
  // archive and the entry) and the reason.
  std::string read(const GameFile& file) const;

  // find, then read; none when the game has no such file. Throws FileError.
  std::optional<std::string> readFile(std::string_view gamePath) const;

  // The entries of one directory of the game ("" for the game directory itself), each once
  // (names compared without regard to letter case, the first place that holds one wins),
  // sorted by name without regard to letter case. Throws FileError when a loose directory
  // exists but cannot be read.
  std::vector<GameEntry> list(std::string_view directory) const;

  // Every file below a directory of the game, at any depth, each once with its winning
  // copy, sorted by game path without regard to letter case. Throws FileError.
  std::vector<GameFile> filesBelow(std::string_view directory) const;

  // The files directly in one directory of the game whose names end in extension (letter
  // case aside), each once, in the order the engine lists them: place by place in search
  // order (loose files and a folder's files as the file system lists them, an archive's
  // entries in their stored order), a name met again later left out. The engine joins
  // shader scripts in the reverse of this order. Game paths, spelt as where they were found.
  std::vector<std::string> listInEngineOrder(std::string_view directory,
                                             std::string_view extension) const;

  // The copy of a file that the archives and folders hold, the one searched first, whether
  // or not a loose file of that name wins over it; none when no archive or folder holds it.
  std::optional<GameFile> findInArchives(std::string_view gamePath) const;

  // True when an archive or a folder of the game holds a file below the directory.
  bool archivesHold(std::string_view directory) const;

  // The player models: directories of models/players that hold a default skin
  // (<part>_default.skin), which the engine loads when a model is named without a skin.
  // Sorted without regard to letter case. Throws FileError.
  std::vector<std::string> playerModels() const;

private:
  struct Data;
  std::unique_ptr<Data> data_;
};

// The bytes of one entry of an open archive, its stated size believed only so far: a larger
// claim is read into a buffer that grows with the bytes actually read, so a tiny archive
// cannot make the reader set aside hundreds of megabytes. Read to the end, so the archive
// checks the entry's checksum and length. Throws FileError naming archive and entry.
std::string ReadArchiveEntry(::zip* archive, std::uint64_t index, const std::string& entry,
                             const std::filesystem::path& archivePath);

// The names of the entries of one archive as it stores them, in its stored order, entries
// that stand for directories (names ending in "/" or "\\") left out. Throws FileError naming
// the archive and the reason when it cannot be read.
std::vector<std::string> ArchiveEntryNames(const std::filesystem::path& archive);

// The engine's key of a game path: "\\" as "/", letters in lower case, no leading "/".
std::string GamePathKey(std::string_view gamePath);

// True when a name found inside an archive may be used: not empty, not absolute (no
// leading "/" or "\", no drive letter) and without ".." or "::", with which the engine
// opens no file.
bool SafeEntryName(std::string_view name);

} // namespace vendrimoor
