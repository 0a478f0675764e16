/*
 * Works out what remaking the skin's archive in BaseDir would lose. ArchiveListEntries turns the
 * archive list into the entry names that exist below BaseDir, expanding the icon wildcard by a
 * prefix match that counts letter case. LookAtExistingArchive reads the entries of the archive
 * already there and compares them by GamePathKey with those names. KeepEntriesCommand is the other
 * way out: it adds to that archive instead of replacing it.
 */
#include "pack/ArchiveDrops.h"

#include "engine/GameFiles.h"
#include "platform/FileError.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

std::string NewArchiveName(const WizardState& state) {
  return "skin-" + state.ModelName + "-" + state.SkinName + ".pk3";
}

std::vector<std::string> ArchiveListEntries(const WizardState& state, bool botFlag,
                                            bool readmeFlag) {
  const fs::path base = FromStartDir(state, state.BaseDir);
  std::vector<std::string> entries;
  for (std::string line : ArchiveListLines(state, botFlag, readmeFlag)) {
    std::replace(line.begin(), line.end(), '\\', '/');
    const auto slash = line.rfind('/');
    // For "models/players/sarge/icon_blue.*" the directory is "models/players/sarge/", with its
    // trailing slash, and the name is "icon_blue.*"; a line without a slash has the directory ""
    // and is its own name.
    const std::string directory = slash == std::string::npos ? "" : line.substr(0, slash + 1);
    const std::string name = line.substr(directory.size());
    std::error_code ec;
    if (name.find('*') == std::string::npos) {
      if (fs::is_regular_file(base / line, ec)) {
        entries.push_back(line);
      }
      continue;
    }
    const std::string prefix = name.substr(0, name.find('*'));
    // A directory that cannot be opened sets ec, so this line adds nothing and no exception is
    // thrown.
    for (fs::directory_iterator it(base / directory, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
      const std::string found = it->path().filename().string();
      std::error_code typeError;
      if (found.starts_with(prefix) && it->is_regular_file(typeError)) {
        entries.push_back(directory + found);
      }
    }
  }
  return entries;
}

ExistingArchive LookAtExistingArchive(const WizardState& state, bool botFlag, bool readmeFlag) {
  ExistingArchive existing;
  existing.Path = FromStartDir(state, state.BaseDir) / NewArchiveName(state);
  std::error_code ec;
  if (!fs::exists(existing.Path, ec)) {
    return existing;
  }
  existing.Exists = true;
  std::vector<std::string> old;
  try {
    // An unreadable archive returns with Dropped empty and the reason in Unreadable, so the caller
    // can tell it apart from an archive that would lose nothing.
    old = ArchiveEntryNames(existing.Path);
  } catch (const FileError& error) {
    existing.Unreadable = error.reason();
    return existing;
  }
  std::set<std::string> kept;
  for (const std::string& entry : ArchiveListEntries(state, botFlag, readmeFlag)) {
    // Keys of kept names go in a set, so each old entry is looked up once no matter how many lines
    // name the same path.
    kept.insert(GamePathKey(entry));
  }
  for (const std::string& entry : old) {
    if (!kept.contains(GamePathKey(entry))) {
      existing.Dropped.push_back(entry);
    }
  }
  return existing;
}

ArchiverCommandLine KeepEntriesCommand(const WizardState& state) {
  WizardState adding = state;
  adding.PackFileName = NewArchiveName(state);
  // With addToExisting set, ArchiverCommand uses PackFileName as the archive, so setting it to the
  // new archive's own name gives "-arP" on that same file.
  return ArchiverCommand(adding, true);
}

} // namespace vendrimoor
