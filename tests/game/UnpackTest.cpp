/*
 * Tests how player models are unpacked from the game's .pk3 archives into a target directory. The
 * fixture builds an install directory with two archives and a user directory that already holds
 * one model file. GameFiles joins the two directories, and FilesToUnpack lists the files below a
 * prefix that the target lacks. Unpack then writes those files and reports how many it wrote and
 * kept, whether it was cancelled, and any problems.
 */
#include "game/Unpack.h"
#include "platform/FileError.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::MakeArchive;
using test::PutFile;
using test::RegularFilesBelow;
using test::TempDir;

class UnpackTest : public testing::Test {
protected:
  UnpackTest() {
    // Besides model files, pak0 holds an entry whose name climbs out through "..", which must
    // never be written, and a shader outside models/players, which the prefix leaves out.
    MakeArchive(install / "pak0.pk3", {{"models/players/a/head.md3", "a head"},
                                       {"models/players/a/icon_default.tga", "old icon"},
                                       {"models/players/b/lower.md3", "b lower"},
                                       {"models/players/../../escape.txt", "evil"},
                                       {"scripts/a.shader", "not a model"}});
    // pak1 repeats icon_default.tga with other bytes; the tests expect "new icon", so the copy in
    // the later archive wins.
    MakeArchive(install / "pak1.pk3", {{"models/players/a/icon_default.tga", "new icon"},
                                       {"models/players/c/upper.md3", "c upper"}});
    // Because the user directory already holds head.md3, FilesToUnpack leaves it out whenever user
    // is the target.
    PutFile(user / "models/players/a/head.md3", "my own head");
  }

  std::vector<std::string> Paths(const std::vector<GameFile>& files) {
    std::vector<std::string> paths;
    for (const auto& file : files) {
      paths.push_back(file.Path);
    }
    return paths;
  }

  TempDir dir;
  fs::path install = dir / "install";
  fs::path user = dir / "user";
};

TEST_F(UnpackTest, writesTheWinningCopyOfEachFileTheTargetLacks) {
  const GameFiles game({install, user});
  // Three files remain: head.md3 is already in user, and neither the escaping entry nor the shader
  // is listed.
  const auto files = FilesToUnpack(game, user, "models/players");
  EXPECT_EQ(Paths(files), (std::vector<std::string>{"models/players/a/icon_default.tga",
                                                    "models/players/b/lower.md3",
                                                    "models/players/c/upper.md3"}));
  // A file that turned up since is kept as it is.
  PutFile(user / "models/players/b/lower.md3", "mine");
  // Written 2 and Kept 1: lower.md3 appeared after listing, so Unpack looks at the target again as
  // it writes and leaves that file alone.
  const auto report = Unpack(game, files, user);
  EXPECT_EQ(report.Written, 2u);
  EXPECT_EQ(report.Kept, 1u);
  EXPECT_FALSE(report.Cancelled);
  EXPECT_TRUE(report.Problems.empty());
  EXPECT_EQ(RegularFilesBelow(user),
            (std::vector<std::string>{"models/players/a/head.md3",
                                      "models/players/a/icon_default.tga",
                                      "models/players/b/lower.md3",
                                      "models/players/c/upper.md3"}));
  EXPECT_EQ(FileBytes(user / "models/players/a/head.md3"), "my own head");
  EXPECT_EQ(FileBytes(user / "models/players/a/icon_default.tga"), "new icon");
  EXPECT_EQ(FileBytes(user / "models/players/b/lower.md3"), "mine");
  EXPECT_TRUE(HasUnpackedPlayerModels(user));
  // This file would land in dir if the ".." entry were followed.
  EXPECT_FALSE(fs::exists(dir / "escape.txt"));
}

TEST_F(UnpackTest, cancelledHalfWayLeavesOnlyWholeFiles) {
  // The target starts empty, so head.md3 from pak0 is listed too, which makes four files.
  const GameFiles game({install, dir / "target"});
  const auto files = FilesToUnpack(game, dir / "target", "models/players");
  ASSERT_EQ(files.size(), 4u);
  std::vector<std::size_t> calls;
  // The callback receives the count done before each file. Returning false once done reaches 2
  // stops the run after two files, so it is called with 0, 1 and 2.
  const auto report = Unpack(game, files, dir / "target", [&](std::size_t done, std::size_t total) {
    calls.push_back(done);
    EXPECT_EQ(total, 4u);
    return done < 2;
  });
  EXPECT_TRUE(report.Cancelled);
  EXPECT_EQ(report.Written, 2u);
  EXPECT_EQ(calls, (std::vector<std::size_t>{0, 1, 2}));
  // Exactly the two files, whole, and no temporary file beside them.
  EXPECT_EQ(RegularFilesBelow(dir / "target"),
            (std::vector<std::string>{"models/players/a/head.md3",
                                      "models/players/a/icon_default.tga"}));
  EXPECT_EQ(FileBytes(dir / "target/models/players/a/head.md3"), "a head");
  EXPECT_EQ(FileBytes(dir / "target/models/players/a/icon_default.tga"), "new icon");
}

TEST_F(UnpackTest, aDamagedEntryIsReportedAndTheRestUnpacked) {
  // The entry's bytes appear as they are in the archive file, so flipping one bit of them leaves
  // the archive readable and only the entry's CRC check fails.
  MakeArchive(install / "pak2.pk3", {{"models/players/d/skin.tga", "stored bytes of d"}}, true);
  std::string bytes = FileBytes(install / "pak2.pk3");
  bytes[bytes.find("stored bytes")] ^= 1;
  PutFile(install / "pak2.pk3", bytes);

  const GameFiles game({install, user});
  const auto report = Unpack(game, FilesToUnpack(game, user, "models/players"), user);
  // The three undamaged files are still written: the icon, lower.md3 and upper.md3.
  EXPECT_EQ(report.Written, 3u);
  ASSERT_EQ(report.Problems.size(), 1u);
  EXPECT_EQ(report.Problems[0],
            (install / "pak2.pk3").string() + ": models/players/d/skin.tga: CRC error");
  EXPECT_FALSE(fs::exists(user / "models/players/d/skin.tga"));
}

TEST_F(UnpackTest, aReadOnlyDirectoryIsNotWritable) {
  EXPECT_TRUE(IsWritableDirectory(user));
  EXPECT_FALSE(IsWritableDirectory(dir / "nowhere"));
  // The directory keeps read and exec permission but loses write.
  fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_FALSE(IsWritableDirectory(user));
  // The single entry is the models directory, so the writability probe left nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 1);
}

// A plain file below models/players does not count as a model; a subdirectory does.
TEST(HasUnpackedPlayerModels, needsAModelDirectory) {
  TempDir dir;
  EXPECT_FALSE(HasUnpackedPlayerModels(dir.path()));
  fs::create_directories(dir / "models/players");
  PutFile(dir / "models/players/readme.txt", "no model");
  EXPECT_FALSE(HasUnpackedPlayerModels(dir.path()));
  fs::create_directories(dir / "models/players/sarge");
  EXPECT_TRUE(HasUnpackedPlayerModels(dir.path()));
}

} // namespace
} // namespace vendrimoor
