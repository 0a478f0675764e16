/*
 * Checks FindPlaces against a table of layouts built around PREFIX/bin in a scratch directory.
 * Each case lays its files under the prefix, makes the user's Home absolute, then passes the bin
 * folder, a "cwd" folder and those UserFolders. It compares the Installed flag and the four chosen
 * directories with the case's expectations. In the portable cases the start and config folders are
 * the current folder and the other two paths are empty. In the installed cases the paths come from
 * the prefix and from Home or absolute XDG folders.
 */
#include "platform/Places.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::PutFile;
using test::TempDir;

// One layout around the program PREFIX/bin/vendrimoor. Expected paths are relative to the
// scratch directory, "" for an empty one; "/"-rooted ones stand as they are.
struct PlacesCase {
  const char* name;
  // Runs after PREFIX/bin exists and decides, by what it adds, whether the program looks portable
  // or installed.
  std::function<void(const fs::path& prefix)> lay;
  UserFolders folders; // Home relative to the scratch directory
  bool installed;
  const char* startDir;
  const char* configDir;
  const char* userDataDir;
  const char* archiverDir;
};

// Shared data alone gives an installed layout here; a pelvo.cfg or a cfgfiles folder beside the
// program still makes it portable, as the first two cases show.
void Shared(const fs::path& prefix) {
  fs::create_directories(prefix / "share" / "vendrimoor" / "cfgfiles");
}

const PlacesCase Cases[] = {
    {"programFolderWithSettingsIsPortable",
     [](const fs::path& prefix) { Shared(prefix); PutFile(prefix / "bin" / "pelvo.cfg", ""); },
     {"home", "", ""}, false, "cwd", "cwd", "", ""},
    {"buildDistIsPortable",
     [](const fs::path& prefix) { Shared(prefix); fs::create_directories(prefix / "bin" / "cfgfiles"); },
     {"home", "", ""}, false, "cwd", "cwd", "", ""},
    {"programWithoutSharedDataIsPortable",
     [](const fs::path&) {},
     {"home", "", ""}, false, "cwd", "cwd", "", ""},
    {"installedUsesTheDefaultFoldersWithoutXdgVariables",
     Shared, {"home", "", ""}, true, "prefix/share/vendrimoor", "home/.config/vendrimoor",
     "home/.local/share/vendrimoor", "prefix/bin"},
    {"installedFollowsXdgVariables",
     Shared, {"home", "/xdg/config", "/xdg/data"}, true, "prefix/share/vendrimoor",
     "/xdg/config/vendrimoor", "/xdg/data/vendrimoor", "prefix/bin"},
    {"installedIgnoresRelativeXdgVariables",
     Shared, {"home", "config", "data"}, true, "prefix/share/vendrimoor",
     "home/.config/vendrimoor", "home/.local/share/vendrimoor", "prefix/bin"},
};

class PlacesTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(PlacesTest, choosesPortableOrInstalledFromTheProgramsFolder) {
  const PlacesCase& c = GetParam();
  TempDir dir;
  const fs::path prefix = dir / "prefix";
  fs::create_directories(prefix / "bin");
  c.lay(prefix);
  // "" maps to an empty path, so the portable cases require empty data and archiver folders;
  // "/xdg/config/vendrimoor" stays as it is; "home/.config/vendrimoor" becomes
  // dir/home/.config/vendrimoor.
  const auto expected = [&](const char* path) {
    const std::string text = path;
    if (text.empty()) {
      return fs::path();
    }
    return text.front() == '/' ? fs::path(text) : dir / text;
  };
  UserFolders folders = c.folders;
  // Only Home is made absolute; the XDG values pass unchanged, so the relative "config" and "data"
  // reach FindPlaces and are shown to be ignored.
  folders.Home = (dir / folders.Home).string();

  const Places places = FindPlaces(prefix / "bin", dir / "cwd", folders);
  EXPECT_EQ(places.Installed, c.installed);
  EXPECT_EQ(places.StartDir, expected(c.startDir));
  EXPECT_EQ(places.ConfigDir, expected(c.configDir));
  EXPECT_EQ(places.UserDataDir, expected(c.userDataDir));
  EXPECT_EQ(places.ArchiverDir, expected(c.archiverDir));
}

INSTANTIATE_TEST_SUITE_P(Places, PlacesTest, testing::ValuesIn(Cases),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace vendrimoor
