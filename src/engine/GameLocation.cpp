/*
 * Turns a directory the user chose into the pair of game directories the engine reads, using a
 * table of known games' user and install places. LocateGame checks the chosen directory against
 * each game in table order, its user directory first and then its install directories, and the
 * first match wins. SameDirectory does the comparing for it, and FindGameDirectory uses the same
 * table to pick a starting directory.
 */
#include "engine/GameLocation.h"

#include <cstdlib>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

const std::vector<KnownGame>& KnownGames() {
  static const std::vector<KnownGame> games{
      // Debian's openarena runs the engine with fs_basepath /usr/lib/openarena (whose
      // archives link into /usr/share/games/openarena) and com_homepath .openarena.
      {".openarena/baseoa",
       {"/usr/lib/openarena/baseoa", "/usr/share/games/openarena/baseoa",
        "/usr/local/games/openarena/baseoa"}},
      // Quake 3: the engine's own home directory; Debian's data packages; id's installer.
      {".q3a/baseq3", {"/usr/share/games/quake3/baseq3", "/usr/local/games/quake3/baseq3"}},
  };
  return games;
}

fs::path FindGameDirectory(const fs::path& home, const std::vector<KnownGame>& games) {
  std::error_code ec;
  // An empty home is skipped because home / UserDir would then be a path relative to the working
  // directory.
  if (!home.empty()) {
    for (const KnownGame& game : games) {
      if (fs::is_directory(home / game.UserDir, ec)) {
        return home / game.UserDir;
      }
    }
  }
  for (const KnownGame& game : games) {
    for (const fs::path& install : game.InstallDirs) {
      if (fs::is_directory(install, ec)) {
        return install;
      }
    }
  }
  return {};
}

bool SameDirectory(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) {
    return false;
  }
  std::error_code ec;
  // equivalent only succeeds when both paths exist; a user directory not yet created falls through
  // to comparing weakly canonical forms, which resolve the part that exists.
  if (fs::equivalent(a, b, ec)) {
    return true;
  }
  const auto canonicalA = fs::weakly_canonical(a, ec);
  if (ec) {
    return false;
  }
  const auto canonicalB = fs::weakly_canonical(b, ec);
  return !ec && canonicalA == canonicalB;
}

GameLocation LocateGame(const fs::path& chosen, const fs::path& home,
                        const std::vector<KnownGame>& games) {
  for (const auto& game : games) {
    // With no home, user stays empty, and SameDirectory never matches an empty path, so only
    // install directories can match.
    const fs::path user = home.empty() ? fs::path() : home / game.UserDir;
    if (SameDirectory(chosen, user)) {
      for (const auto& install : game.InstallDirs) {
        std::error_code ec;
        if (fs::is_directory(install, ec)) {
          return {install, chosen};
        }
      }
      // A known game's user directory with none of its install directories present: the user
      // directory alone.
      return {{}, chosen};
    }
    for (const auto& install : game.InstallDirs) {
      if (SameDirectory(chosen, install)) {
        // The user directory is paired even when it does not exist, and it is empty when home is.
        return {chosen, user};
      }
    }
  }
  return {{}, chosen};
}

fs::path HomeDirectory() {
  const char* home = std::getenv("HOME");
  return home ? fs::path(home) : fs::path();
}

GameLocation LocateGame(const fs::path& chosen) {
  return LocateGame(chosen, HomeDirectory());
}

} // namespace vendrimoor
