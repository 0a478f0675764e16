#include "engine/GameFiles.h"
#include "platform/FileError.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::MakeArchive;
using test::PutFile;
using test::TempDir;

std::string NameOf(const GameFile& file) {
  return file.Origin.InArchive() ? file.Origin.Path.filename().string() + ":" + file.Origin.Entry
                                 : "loose:" + file.Origin.Path.string();
}

// An install and a user game directory, each with loose files and archives, in which every
// file name says which of the engine's rules decides it.
class GameFilesTest : public testing::Test {
protected:
  GameFilesTest() {
    PutFile(install / "install-loose.txt", "install loose");
    MakeArchive(install / "pak0.pk3", {{"install-loose.txt", "install pak0"},
                                       {"home-wins.txt", "install pak0"},
                                       {"only-install.txt", "install pak0"}});
    PutFile(install / "home-wins.txt", "install loose");

    PutFile(user / "loose-wins.txt", "user loose");
    PutFile(user / "models/players/m/Loose.txt", "user loose");
    MakeArchive(user / "pak0.pk3", {{"loose-wins.txt", "pak0"},
                                    {"later-name.txt", "pak0"},
                                    {"dup.txt", "first"},
                                    {"DUP.TXT", "second"},
                                    {"Models/Players/M/Skin.TGA", "skin"},
                                    {"models/players/m/head_default.skin", "h,x.tga"},
                                    {"models/players/textures/", ""}});
    // Sorted without regard to case, PAK1 comes after pak0; byte order would put it first.
    MakeArchive(user / "PAK1.PK3", {{"later-name.txt", "PAK1"}, {"home-wins.txt", "user PAK1"}});
    // The engine folds letters to upper case, so "_" (after "Z") sorts after "a".
    MakeArchive(user / "paka.pk3", {{"fold.txt", "paka"}});
    MakeArchive(user / "pak_a.pk3", {{"fold.txt", "pak_a"}});
    PutFile(user / "broken.pk3", "this is no zip archive");
    MakeArchive(user / "zz-evil.pk3", {{"../escape.txt", "evil"},
                                       {"/abs.txt", "evil"},
                                       {"C:/drive.txt", "evil"},
                                       {"models/players/m::x/skin.tga", "never opened"},
                                       {"fine.txt", "fine"}});
    PutFile(user / "notes.txt.pk3.bak", "not an archive by name");
  }

  TempDir dir;
  fs::path install = dir / "install";
  fs::path user = dir / "user";
};

TEST_F(GameFilesTest, findsTheCopyTheEngineUses) {
  const GameFiles game({install, user});
  struct Case {
    const char* path;
    std::string bytes;
    std::string from;
  };
  const Case cases[] = {
      {"loose-wins.txt", "user loose", "loose:" + (user / "loose-wins.txt").string()},
      {"later-name.txt", "PAK1", "PAK1.PK3:later-name.txt"},
      {"fold.txt", "pak_a", "pak_a.pk3:fold.txt"},
      {"dup.txt", "second", "pak0.pk3:DUP.TXT"},
      {"models/players/m/skin.tga", "skin", "pak0.pk3:Models/Players/M/Skin.TGA"},
      {"MODELS\\players\\m\\SKIN.tga", "skin", "pak0.pk3:Models/Players/M/Skin.TGA"},
      {"/fine.txt", "fine", "zz-evil.pk3:fine.txt"},
      {"home-wins.txt", "user PAK1", "PAK1.PK3:home-wins.txt"},
      {"install-loose.txt", "install loose", "loose:" + (install / "install-loose.txt").string()},
      {"only-install.txt", "install pak0", "pak0.pk3:only-install.txt"},
      {"models/players/m/Loose.txt", "user loose",
       "loose:" + (user / "models/players/m/Loose.txt").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = game.find(c.path);
    ASSERT_TRUE(file);
    EXPECT_EQ(NameOf(*file), c.from);
    EXPECT_EQ(file->Size, c.bytes.size());
    EXPECT_EQ(game.read(*file), c.bytes);
  }
  // Loose names match as the file system does; bad names never find anything.
  for (const char* missing : {"models/players/m/loose.txt", "escape.txt", "abs.txt", "../escape.txt",
                              "drive.txt", "C:/drive.txt", "models/../fine.txt", "a::b", "",
                              "models/players/textures"}) {
    EXPECT_FALSE(game.find(missing)) << missing;
  }
  EXPECT_EQ(game.readFile("fold.txt"), "pak_a");
  EXPECT_EQ(game.readFile("nothing.txt"), std::nullopt);
}

TEST_F(GameFilesTest, reportsWhatItCannotUseAndReadsTheRest) {
  const GameFiles game({install, user});
  std::vector<std::string> archives;
  for (const auto& archive : game.archives()) {
    archives.push_back(archive.parent_path().filename().string() + "/" +
                       archive.filename().string());
  }
  EXPECT_EQ(archives, (std::vector<std::string>{"install/pak0.pk3", "user/pak0.pk3",
                                                "user/PAK1.PK3", "user/paka.pk3",
                                                "user/pak_a.pk3", "user/zz-evil.pk3"}));
  ASSERT_EQ(game.problems().size(), 2u);
  EXPECT_EQ(game.problems()[0].Archive, user / "broken.pk3");
  EXPECT_EQ(game.problems()[0].Reason, "cannot be read: Not a zip archive");
  EXPECT_EQ(game.problems()[1].Archive, user / "zz-evil.pk3");
  EXPECT_EQ(game.problems()[1].Reason,
            "4 entries whose names are absolute or contain \"..\" or \"::\" never used, such as "
            "\"../escape.txt\"");
  // What the view lists, the engine can open: no entry the engine refuses is shown.
  for (const auto& file : game.filesBelow("")) {
    EXPECT_TRUE(game.find(file.Path)) << file.Path;
  }
}

TEST_F(GameFilesTest, listsMergedDirectoriesWithWhereEachEntryComesFrom) {
  const GameFiles game({install, user});
  std::vector<std::string> seen;
  for (const auto& entry : game.list("models/players/m")) {
    seen.push_back(entry.Name + (entry.Type == GameEntry::Kind::Directory ? "/" : "") + " " +
                   (entry.Origin.InArchive() ? entry.Origin.Path.filename().string()
                                             : "loose"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"head_default.skin pak0.pk3", "Loose.txt loose",
                                            "Skin.TGA pak0.pk3"}));

  std::vector<std::string> players;
  for (const auto& entry : game.list("/MODELS/players/")) {
    players.push_back(entry.Name + (entry.Type == GameEntry::Kind::Directory ? "/" : ""));
  }
  EXPECT_EQ(players, (std::vector<std::string>{"m/", "textures/"}));
  EXPECT_EQ(game.playerModels(), std::vector<std::string>{"m"});

  std::vector<std::string> below;
  for (const auto& file : game.filesBelow("models")) {
    below.push_back(file.Path);
  }
  EXPECT_EQ(below, (std::vector<std::string>{"models/players/m/head_default.skin",
                                             "models/players/m/Loose.txt",
                                             "Models/Players/M/Skin.TGA"}));
  EXPECT_TRUE(game.archivesHold("models/players"));
  EXPECT_FALSE(game.archivesHold("models/players/m/Loose.txt"));
  EXPECT_FALSE(game.archivesHold("scripts"));
  EXPECT_TRUE(game.list("../user").empty());
  EXPECT_TRUE(game.list("nowhere").empty());
}

TEST(GameFilesRead, refusesAnEntryWhoseBytesDoNotMatchItsChecksum) {
  TempDir dir;
  const std::string content = "a painted skin, stored as it is";
  MakeArchive(dir / "pak0.pk3", {{"skin.tga", content}}, true);
  std::string bytes = test::FileBytes(dir / "pak0.pk3");
  bytes[bytes.find(content)] ^= 1;
  PutFile(dir / "pak0.pk3", bytes);

  const GameFiles game({{}, dir.path()});
  const auto file = game.find("skin.tga");
  ASSERT_TRUE(file);
  try {
    game.read(*file);
    FAIL() << "read a damaged entry";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "pak0.pk3");
    EXPECT_EQ(error.reason(), "skin.tga: CRC error");
  }
}

// Writes a 32-bit little-endian number into bytes at offset.
void PutUint32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
  }
}

// Lets this process take at most `more` bytes of address space beyond what it has.
void LimitAddressSpace(std::uint64_t more) {
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) {
    std::_Exit(2);
  }
  std::fclose(statm);
  const rlim_t limit = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + more;
  const rlimit bound{limit, limit};
  if (setrlimit(RLIMIT_AS, &bound) != 0) {
    std::_Exit(2);
  }
}

TEST(GameFilesRead, anEntryThatClaimsMoreThanItHoldsTakesNoMoreMemoryThanItHolds) {
  TempDir dir;
  MakeArchive(dir / "pak0.pk3", {{"skin.tga", std::string(1000, 'x')}});
  std::string bytes = test::FileBytes(dir / "pak0.pk3");
  // Both headers of the only entry claim 400 MB of content: within what the view reads at
  // all, but far beyond the few bytes of deflated data there are.
  constexpr std::uint32_t Claim = 400u << 20;
  ASSERT_EQ(bytes.compare(0, 4, "PK\x03\x04"), 0);
  PutUint32(bytes, 22, Claim);
  const auto central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  PutUint32(bytes, central + 24, Claim);
  PutFile(dir / "pak0.pk3", bytes);

  const GameFiles game({{}, dir.path()});
  const auto file = game.find("skin.tga");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Size, Claim);
  EXPECT_EXIT(
    {
      LimitAddressSpace(std::uint64_t{64} << 20);
      try {
        game.read(*file);
      } catch (const FileError&) {
        std::_Exit(0);
      }
      std::_Exit(1);
    },
    testing::ExitedWithCode(0), "");
}

TEST(GameFilesRead, aLocationWithOneDirectoryReadsItOnce) {
  TempDir dir;
  MakeArchive(dir / "pak0.pk3", {{"a.txt", "a"}});
  const GameFiles game({dir.path(), dir / "."});
  EXPECT_EQ(game.archives().size(), 1u);
  EXPECT_EQ(game.readFile("a.txt"), "a");
}

} // namespace
} // namespace vendrimoor
