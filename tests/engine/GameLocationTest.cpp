/*
 * Checks how LocateGame pairs an install directory with the user's own directory of the same game,
 * and how FindGameDirectory picks a directory to start from. Both take a home directory and a list
 * of KnownGame entries, each a path below home followed by candidate install paths in order. The
 * tests build these directories and a link in a TempDir, so "exists" means created in the test.
 */
#include "engine/GameLocation.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(LocateGame, pairsTheUsualPlacesOfAGame) {
  TempDir dir;
  const auto home = dir / "home";
  const auto missingInstall = dir / "usr/lib/game/base";
  const auto install = dir / "usr/share/game/base";
  const auto other = dir / "elsewhere/base";
  for (const auto& d : {home / ".game/base", install, other, home / ".lonely/base"}) {
    fs::create_directories(d);
  }
  // A link to the install must still be matched to its game, while the result keeps the link's own
  // path rather than the resolved one.
  fs::create_directory_symlink(install, dir / "link-to-install");
  const std::vector<KnownGame> games{
      {".game/base", {missingInstall, install}},
      {".lonely/base", {dir / "nowhere"}},
  };
  struct Case {
    fs::path chosen;
    GameLocation expected;
  };
  // The chosen path comes back unchanged, trailing slash included. missingInstall is never
  // created, so the second listed install is paired. .lonely/base gets no install because its only
  // candidate does not exist, and a path that matches no known game stands alone as User.
  const Case cases[] = {
      {home / ".game/base", {install, home / ".game/base"}},
      {home / ".game/base/", {install, home / ".game/base/"}},
      {install, {install, home / ".game/base"}},
      {dir / "link-to-install", {dir / "link-to-install", home / ".game/base"}},
      {home / ".lonely/base", {{}, home / ".lonely/base"}},
      {other, {{}, other}},
  };
  for (const auto& c : cases) {
    const auto found = LocateGame(c.chosen, home, games);
    EXPECT_EQ(found.Install, c.expected.Install) << c.chosen;
    EXPECT_EQ(found.User, c.expected.User) << c.chosen;
  }
  // Without a home directory an install stands alone.
  EXPECT_EQ(LocateGame(install, {}, games).User, fs::path());
}

// A user directory of any listed game wins over every install. Installs are tried in list order,
// game by game and path by path, skipping paths that do not exist; with an empty home only
// installs are considered.
TEST(FindGameDirectory, prefersAnyOwnDirectoryThenTheFirstInstallThatExists) {
  TempDir dir;
  const auto home = dir / "home";
  const auto firstInstall = dir / "usr/lib/first/base";
  const auto secondInstall = dir / "usr/share/second/base";
  const std::vector<KnownGame> games{{".first/base", {dir / "nowhere", firstInstall}},
                                     {".second/base", {secondInstall}}};
  EXPECT_EQ(FindGameDirectory(home, games), fs::path()); // nothing there yet
  fs::create_directories(secondInstall);
  EXPECT_EQ(FindGameDirectory(home, games), secondInstall);
  fs::create_directories(firstInstall);
  EXPECT_EQ(FindGameDirectory(home, games), firstInstall);
  // The user's own directory of the second game wins over the first game's install.
  fs::create_directories(home / ".second/base");
  EXPECT_EQ(FindGameDirectory(home, games), home / ".second/base");
  EXPECT_EQ(FindGameDirectory({}, games), firstInstall);
}

} // namespace
} // namespace vendrimoor
