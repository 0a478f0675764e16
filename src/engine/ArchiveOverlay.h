#pragma once

// The files a skin check reads: the game's files as the engine sees them, and on top of
// them the files of the archive being checked or about to be made. Those count over every
// archive and .pk3dir folder of the game but not over the game's loose files (the engine
// reads loose files first), except files marked as replacing the loose copy (the icon that
// "Create" is about to copy into place).

#include "engine/GameFiles.h"
#include "engine/ShaderResolve.h"
#include "platform/FileError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

class ArchiveOverlay {
public:
  explicit ArchiveOverlay(const GameFiles& game);
  ~ArchiveOverlay();
  ArchiveOverlay(const ArchiveOverlay&) = delete;
  ArchiveOverlay& operator=(const ArchiveOverlay&) = delete;

  // Every entry of the archive being checked. Throws FileError naming the archive and the
  // reason when it cannot be read.
  void addArchive(const std::filesystem::path& archive);

  // A file that the archive about to be made will hold at gamePath, read from file. With
  // overLoose it also counts over a loose file of that name, which it is about to replace.
  void addFile(std::string_view gamePath, const std::filesystem::path& file, bool overLoose = false);

  struct File {
    std::string Path;    // the game path, spelt as where it was found spells it
    std::string Where;   // where it is, for messages: a file, or "archive: entry"
    bool Loose = false;  // a loose file of a game directory itself (not of a folder)
    // One of these holds the bytes:
    std::optional<GameFile> Game;
    std::filesystem::path Disk;
    std::string Entry;   // in the checked archive
    std::uint64_t Index = 0; // the entry's position in the checked archive
  };

  // The file the engine opens for this game path, or none.
  std::optional<File> find(std::string_view gamePath) const;

  // Its bytes. Throws FileError naming the file and the reason.
  std::string read(const File& file) const;

  // A loose file (or a folder's file) whose game path differs from gamePath in letter case
  // only: the engine, which asks the file system for the name as written, does not find it
  // where letter case counts. Its name; none when there is no such file.
  std::optional<std::string> looseNamedOtherwise(std::string_view gamePath) const;

  // The shader scripts (scripts/*.shader) in the order the engine lists them (the engine
  // joins them in reverse, so a later one's definitions win).
  std::vector<File> shaderScripts() const;

  // Why the game's loose copy of a directory cannot be read (naming the directory); none
  // when it can be read or there is none.
  std::optional<FileError> unreadable(std::string_view directory) const;

  const GameFiles& game() const { return game_; }

private:
  struct Archive;
  const GameFiles& game_;
  std::unique_ptr<Archive> archive_;
  std::map<std::string, File> extra_;     // by the engine's key of the game path
  std::map<std::string, File> overLoose_;
};


} // namespace vendrimoor
