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

// .pk3dir folders beside archives in both game directories. Each file holds the name of the
// place it lies in, so the bytes read say which place won.
class GameFilesFolderTest : public testing::Test {
protected:
  GameFilesFolderTest() {
    PutFile(install / "home-folder-wins.txt", "install/loose");
    MakeArchive(install / "pak0.pk3", {{"home-folder-wins.txt", "install/pak0.pk3"},
                                       {"scripts/i.shader", "install/pak0.pk3"}});

    PutFile(user / "loose-wins.txt", "user/loose");
    PutFile(user / "scripts/loose.shader", "user/loose");
    MakeArchive(user / "a.pk3", {{"pk3-then-folder.txt", "user/a.pk3"},
                                 {"scripts/SHARED.SHADER", "user/a.pk3"},
                                 {"scripts/a.shader", "user/a.pk3"}});
    Folder("b.pk3dir", {"pk3-then-folder.txt", "folder-then-pk3.txt", "loose-wins.txt",
                        "home-folder-wins.txt", "Case.txt", "scripts/shared.shader",
                        "models/players/f/head_default.skin"});
    MakeArchive(user / "c.pk3", {{"folder-then-pk3.txt", "user/c.pk3"},
                                 {"scripts/c.shader", "user/c.pk3"}});
    // "m.pk3" sorts before "m.pk3dir", so the folder is searched first.
    MakeArchive(user / "m.pk3", {{"same-stem.txt", "user/m.pk3"}});
    Folder("m.pk3dir", {"same-stem.txt"});
    // Letters compare as upper case: "Y.PK3DIR" sorts after "x.pk3", as byte order would not.
    MakeArchive(user / "x.pk3", {{"fold.txt", "user/x.pk3"}});
    Folder("Y.PK3DIR", {"fold.txt"});
    // Neither a folder nor an archive, whatever the name says.
    PutFile(user / "file.pk3dir", "a file");
    PutFile(user / "dir.pk3/hidden.txt", "a directory");

    // Links in a folder: one to a file beside it, two that lead out of the folder.
    PutFile(dir / "secret.txt", "outside");
    PutFile(dir / "outside/secret.txt", "outside");
    fs::create_symlink("Case.txt", user / "b.pk3dir/inner-link.txt");
    fs::create_symlink(dir / "secret.txt", user / "b.pk3dir/models/escape.txt");
    fs::create_directory_symlink(dir / "outside", user / "b.pk3dir/outdir");
  }

  // A folder below the user's game directory whose files hold its place's name.
  void Folder(const std::string& name, const std::vector<std::string>& files) {
    for (const auto& file : files) {
      PutFile(user / name / file, "user/" + name);
    }
  }

  TempDir dir;
  fs::path install = dir / "install";
  fs::path user = dir / "user";
};

TEST_F(GameFilesFolderTest, findsFolderFilesWhereTheEngineSearchesTheFolder) {
  const GameFiles game({install, user});
  struct Case {
    const char* path;
    const char* place; // what the winning copy holds: its place
  };
  const Case cases[] = {
      {"pk3-then-folder.txt", "user/b.pk3dir"},  // b.pk3dir sorts after a.pk3
      {"folder-then-pk3.txt", "user/c.pk3"},     // c.pk3 sorts after b.pk3dir
      {"same-stem.txt", "user/m.pk3dir"},
      {"fold.txt", "user/Y.PK3DIR"},
      {"loose-wins.txt", "user/loose"},
      {"home-folder-wins.txt", "user/b.pk3dir"}, // over the install's loose files and archives
      {"Case.txt", "user/b.pk3dir"},
      {"/models\\players//f/head_default.skin", "user/b.pk3dir"},
      {"inner-link.txt", "user/b.pk3dir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto file = game.find(c.path);
    ASSERT_TRUE(file);
    EXPECT_EQ(game.read(*file), c.place);
    EXPECT_EQ(file->Size, std::string(c.place).size());
  }
  const auto inFolder = game.find("Case.txt");
  EXPECT_EQ(inFolder->Origin, (FileOrigin{user / "b.pk3dir/Case.txt", {}, 0, user / "b.pk3dir"}));
  EXPECT_FALSE(game.find("loose-wins.txt")->Origin.InFolder());
  // Names in a folder match as the file system matches them; links out of it are not used.
  for (const char* missing : {"case.txt", "models/escape.txt", "outdir/secret.txt", "hidden.txt",
                              "b.pk3dir/../secret.txt", "../secret.txt"}) {
    EXPECT_FALSE(game.find(missing)) << missing;
  }
  // The folder itself is also a directory of the game, as the engine finds it.
  EXPECT_EQ(game.readFile("b.pk3dir/Case.txt"), "user/b.pk3dir");
  // A file that was swapped for a link out of the folder is not read either.
  const GameFile swapped{"models/escape.txt", 7,
                         {user / "b.pk3dir/models/escape.txt", {}, 0, user / "b.pk3dir"}};
  EXPECT_THROW(game.read(swapped), FileError);
}

TEST_F(GameFilesFolderTest, listsFolderFilesInTheEnginesOrder) {
  const GameFiles game({install, user});
  EXPECT_EQ(game.listInEngineOrder("scripts", ".shader"),
            (std::vector<std::string>{"scripts/loose.shader", "scripts/c.shader",
                                      "scripts/shared.shader", "scripts/a.shader",
                                      "scripts/i.shader"}));

  std::vector<std::string> players;
  for (const auto& entry : game.list("models/players")) {
    players.push_back(entry.Name + " " + entry.Origin.Folder.filename().string());
  }
  EXPECT_EQ(players, std::vector<std::string>{"f b.pk3dir"});
  EXPECT_EQ(game.playerModels(), std::vector<std::string>{"f"});
  EXPECT_TRUE(game.archivesHold("models/players"));
  EXPECT_FALSE(game.archivesHold("outdir"));
  EXPECT_TRUE(game.list("outdir").empty());

  std::vector<std::string> below;
  for (const auto& file : game.filesBelow("models")) {
    below.push_back(file.Path);
  }
  EXPECT_EQ(below, std::vector<std::string>{"models/players/f/head_default.skin"});

  // Folders are searched, not opened: they are not among the archives.
  std::vector<std::string> archives;
  for (const auto& archive : game.archives()) {
    archives.push_back(archive.filename().string());
  }
  EXPECT_EQ(archives, (std::vector<std::string>{"pak0.pk3", "a.pk3", "c.pk3", "m.pk3", "x.pk3"}));
  ASSERT_EQ(game.problems().size(), 1u);
  EXPECT_EQ(game.problems()[0].Archive, user / "b.pk3dir");
  EXPECT_TRUE(game.problems()[0].Reason.starts_with("2 links that lead out of the folder never "
                                                    "used, such as "))
      << game.problems()[0].Reason;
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
