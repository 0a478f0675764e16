/*
 * Tests the wizard's archive step: the list file zipfilelist written into the game directory, the
 * archiver command built from the wizard state, the check of an earlier archive of the same name,
 * and the start of the archiver process. Each test begins from StartUp and then overrides the game
 * directory, archiver directory, model sarge and skin rust. Part and Slot fill the part and slot
 * tables before the code under test is called. The run tests put the program named by
 * ARGS_ECHO_PROGRAM in place of the archiver and read back the file it writes.
 */
#include "app/StartUp.h"
#include "pack/ArchiveDrops.h"
#include "pack/Archiver.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

// Fixture shared by every test here; each test gets its own TempDir, so files written by one test
// never reach another.
class ArchiverTest : public testing::Test {
protected:
  // StartUp runs first, so the assignments after it replace whatever it set for these fields. The
  // game directory is created because WriteArchiveList fails with FileError when that directory is
  // missing.
  void SetUp() override {
    StartUp(state, dir / "wizard");
    state.BaseDir = (dir / "baseq3").string();
    state.ArchiverDir = "/opt/wz";
    state.ModelName = "sarge";
    state.SkinName = "rust";
    fs::create_directories(state.BaseDir);
  }
  // Fills entry i of the parallel PartCodes and PartNames tables; with skin rust, the name "upper"
  // becomes upper_rust.skin in the list.
  void Part(int i, const std::string& code, const std::string& name) {
    state.PartCodes[i] = code;
    state.PartNames[i] = name;
  }
  // Fills entry i of the parallel SlotCodes and SlotImages tables; the image is listed under
  // models\players\sarge.
  void Slot(int i, const std::string& code, const std::string& image) {
    state.SlotCodes[i] = code;
    state.SlotImages[i] = image;
  }

  TempDir dir;
  WizardState state;
};

// What "Create PK3" would drop of an archive of the same name: its entries whose game path
// the new archive lacks. A listed file that is missing is not stored, so its entry goes too;
// letter case aside, a file of the same game path counts as kept.
TEST_F(ArchiverTest, namesTheEntriesOfTheOldArchiveTheNewOneWouldDrop) {
  // Only part 0 and slots 0 and 1 are in use, so the new list holds body.tga, gone.tga,
  // upper_rust.skin and the icon pattern; gone.tga is never written.
  Part(0, "up", "upper");
  Slot(0, "s1", "body.tga");
  Slot(1, "s2", "gone.tga");
  const fs::path model = fs::path(state.BaseDir) / "models" / "players" / "sarge";
  PutFile(model / "body.tga", "picture");
  PutFile(model / "upper_rust.skin", "skin");
  PutFile(model / "icon_rust.tga", "icon");
  PutFile(model / "ICON_rust.jpg", "another icon, not matched where letter case counts");
  // With no archive in the game directory yet, Exists is false.
  EXPECT_FALSE(LookAtExistingArchive(state, false, false).Exists);

  // Traced against the expected Dropped list: the directory entry is never reported. BODY.TGA is
  // kept because body.tga exists at that path apart from case. gone.tga goes because it is
  // missing. ICON_rust.jpg goes because only icon_rust.tga matches. rust.bot goes because the bot
  // flag is false. Dropped keeps the archive's entry order.
  test::MakeArchive(fs::path(state.BaseDir) / "skin-sarge-rust.pk3",
                    {{"models/players/sarge/", ""},
                     {"Models/Players/Sarge/BODY.TGA", "old"},
                     {"models/players/sarge/gone.tga", "old"},
                     {"models/players/sarge/upper_rust.skin", "old"},
                     {"models/players/sarge/icon_rust.tga", "old"},
                     {"models/players/sarge/ICON_rust.jpg", "old"},
                     {"scripts/rust.bot", "old"}});
  const ExistingArchive existing = LookAtExistingArchive(state, false, false);
  EXPECT_TRUE(existing.Exists);
  EXPECT_EQ(existing.Unreadable, "");
  EXPECT_EQ(existing.Dropped,
            (std::vector<std::string>{"models/players/sarge/gone.tga",
                                      "models/players/sarge/ICON_rust.jpg", "scripts/rust.bot"}));
  // With the bot listed and written, its definition stays.
  PutFile(fs::path(state.BaseDir) / "scripts" / "rust.bot", "bot");
  EXPECT_EQ(LookAtExistingArchive(state, true, false).Dropped,
            (std::vector<std::string>{"models/players/sarge/gone.tga",
                                      "models/players/sarge/ICON_rust.jpg"}));

  // Replacing the archive with bytes that are not an archive makes Unreadable non-empty.
  PutFile(fs::path(state.BaseDir) / "skin-sarge-rust.pk3", "not an archive");
  EXPECT_NE(LookAtExistingArchive(state, false, false).Unreadable, "");
  // KeepEntriesCommand uses the add form -arP on the skin's own archive name with the same list
  // file.
  EXPECT_EQ(KeepEntriesCommand(state).Text(), "/opt/wz/wzzip -arP skin-sarge-rust.pk3 @zipfilelist");
}

TEST_F(ArchiverTest, listsImagesSkinFilesAndTheIconWithoutBotOrReadme) {
  Part(0, "up", "upper");
  Part(1, "lo", "lower");
  Slot(0, "s1", "body.tga");
  Slot(1, "s2", "legs.tga");

  // Both flags are false, so no bot files and no readme are listed. Each line is a game path with
  // backslashes, ending in CRLF.
  WriteArchiveList(state, false, false);

  // The order is images, then skin files in part order, then the icon as the pattern icon_rust.*
  // rather than one file name.
  EXPECT_EQ(FileBytes(dir / "baseq3/zipfilelist"),
            "models\\players\\sarge\\body.tga\r\n"
            "models\\players\\sarge\\legs.tga\r\n"
            "models\\players\\sarge\\upper_rust.skin\r\n"
            "models\\players\\sarge\\lower_rust.skin\r\n"
            "models\\players\\sarge\\icon_rust.*\r\n");
}

TEST_F(ArchiverTest, listsEachTeamsPicturesSkinFilesAndIconAfterTheSkinsOwn) {
  Part(0, "up", "upper");
  Part(1, "hd", "head");
  Slot(0, "s1", "body.tga");
  Slot(1, "s2", "face.tga");
  TeamVariant& red = state.Teams[RedTeamIndex];
  red.Made = true;
  red.Slots[0] = {TeamSlotKind::TeamCopy, "body_red.tga"};
  TeamVariant& blue = state.Teams[BlueTeamIndex];
  blue.Made = true;
  blue.Slots[0] = {TeamSlotKind::OtherPicture, "blue.tga"};
  blue.Slots[1] = {TeamSlotKind::OtherPicture, "blue.tga"}; // listed once

  // Team pictures follow the skin's own images, and blue.tga from two slots appears once. For each
  // team the upper skin sits beside the model as upper_rust_red.skin, while the head skin and the
  // team icon go under the skin's subdirectory rust.
  WriteArchiveList(state, false, false);

  EXPECT_EQ(FileBytes(dir / "baseq3/zipfilelist"),
            "models\\players\\sarge\\body.tga\r\n"
            "models\\players\\sarge\\face.tga\r\n"
            "models\\players\\sarge\\body_red.tga\r\n"
            "models\\players\\sarge\\blue.tga\r\n"
            "models\\players\\sarge\\upper_rust.skin\r\n"
            "models\\players\\sarge\\head_rust.skin\r\n"
            "models\\players\\sarge\\upper_rust_red.skin\r\n"
            "models\\players\\sarge\\rust\\head_red.skin\r\n"
            "models\\players\\sarge\\upper_rust_blue.skin\r\n"
            "models\\players\\sarge\\rust\\head_blue.skin\r\n"
            "models\\players\\sarge\\icon_rust.*\r\n"
            "models\\players\\sarge\\rust\\icon_red.tga\r\n"
            "models\\players\\sarge\\rust\\icon_blue.tga\r\n");
}

TEST_F(ArchiverTest, listsAllSixGroupsInOrderVisitingEverySixteenEntries) {
  Part(0, "hd", "head");
  Part(2, "up", "upper"); // a free part entry between used ones
  Part(15, "lo", "lower");
  Slot(0, "s1", "body.tga");
  Slot(3, "s2", "body.tga"); // the same image for two slots, after free entries
  Slot(15, "s3", "eyes.jpg");
  state.ShaderFiles[1] = "rust.shader";
  state.ShaderFiles[9] = "rust.shader";
  // The earlier list is longer than the new one; the exact expected bytes show no leftover tail,
  // so the file is rewritten from its start.
  PutFile(dir / "baseq3/zipfilelist", "an older, longer list\r\nwith more lines\r\n\r\n\r\n\r\n");

  // With both flags true the bot group comes first: rust.bot and four botfiles entries with
  // suffixes _w, _i, _t and _c. The readme comes just before the icon.
  WriteArchiveList(state, true, true);

  // body.tga and rust.shader each appear twice, so repeats among the skin's own slots and shaders
  // are kept, unlike team pictures. Entries 2, 4 to 14 and 1 to 8 are skipped because they are
  // unset.
  EXPECT_EQ(FileBytes(dir / "baseq3/zipfilelist"),
            "scripts\\rust.bot\r\n"
            "botfiles\\bots\\rust_w.c\r\n"
            "botfiles\\bots\\rust_i.c\r\n"
            "botfiles\\bots\\rust_t.c\r\n"
            "botfiles\\bots\\rust_c.c\r\n"
            "models\\players\\sarge\\body.tga\r\n"
            "models\\players\\sarge\\body.tga\r\n"
            "models\\players\\sarge\\eyes.jpg\r\n"
            "scripts\\rust.shader\r\n"
            "scripts\\rust.shader\r\n"
            "models\\players\\sarge\\head_rust.skin\r\n"
            "models\\players\\sarge\\upper_rust.skin\r\n"
            "models\\players\\sarge\\lower_rust.skin\r\n"
            "models\\players\\sarge\\readme_rust.txt\r\n"
            "models\\players\\sarge\\icon_rust.*\r\n");
}

TEST_F(ArchiverTest, anUnwritableListIsAFileError) {
  // Pointing BaseDir at a directory that does not exist leaves nowhere to write the list.
  state.BaseDir = (dir / "missing").string();
  EXPECT_THROW(WriteArchiveList(state, false, false), FileError);
}

TEST_F(ArchiverTest, buildsBothCommandsAsTextAndAsArguments) {
  state.PackFileName = "pak9.pk3";
  // The create form (-rP) names the archive skin-<model>-<skin>.pk3, here skin-sarge-rust.pk3; the
  // add form (-arP) uses PackFileName instead.
  const auto create = ArchiverCommand(state, false);
  const auto add = ArchiverCommand(state, true);

  // Text joins the program and its arguments with single spaces and no quoting; Arguments keeps
  // each one separate.
  EXPECT_EQ(create.Text(), "/opt/wz/" + std::string(ArchiverFileName) +
                             " -rP skin-sarge-rust.pk3 @zipfilelist");
  EXPECT_EQ(add.Text(), "/opt/wz/" + std::string(ArchiverFileName) + " -arP pak9.pk3 @zipfilelist");
  EXPECT_EQ(create.Program, fs::path("/opt/wz") / ArchiverFileName);
  EXPECT_EQ(create.Arguments,
            (std::vector<std::string>{"-rP", "skin-sarge-rust.pk3", "@zipfilelist"}));
  EXPECT_EQ(add.Arguments, (std::vector<std::string>{"-arP", "pak9.pk3", "@zipfilelist"}));

  // Spaces, an ampersand and quotes in the model or skin name pass into the archive-name argument
  // unchanged.
  state.ModelName = "my model";
  state.SkinName = "red & \"blue\"";
  EXPECT_EQ(ArchiverCommand(state, false).Arguments[1], "skin-my model-red & \"blue\".pk3");
}

TEST_F(ArchiverTest, startsNoArchiverForAnAddWithoutAChosenArchive) {
  // A create needs no PackFileName; an add is refused until one is set.
  EXPECT_TRUE(CanRunArchiver(state, false));
  EXPECT_FALSE(CanRunArchiver(state, true));
  state.PackFileName = "pak9.pk3";
  EXPECT_TRUE(CanRunArchiver(state, true));
  EXPECT_TRUE(CanRunArchiver(state, false));
}

// Waits for a file the started program writes; polls, as the start does not wait.
bool AppearsWithin(const fs::path& path, std::chrono::seconds limit) {
  // Existence is checked before the deadline, so a file already present returns true at once;
  // otherwise the loop polls every 10 ms until the limit passes.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST_F(ArchiverTest, runsTheArchiverInTheGameDirectoryWithEachArgumentIntact) {
  // Every directory and name here carries shell-special characters. The test expects each one to
  // reach the program as one literal argument.
  const fs::path archiverDir = dir / "tools; rm -rf $HOME 'x' \"y\"";
  fs::create_directories(archiverDir);
  fs::copy_file(ARGS_ECHO_PROGRAM, archiverDir / ArchiverFileName);
  const fs::path base = dir / "Quake III/base q3 $(touch pwned) `id` *";
  fs::create_directories(base);
  state.ArchiverDir = archiverDir.string();
  state.BaseDir = base.string();
  state.ModelName = "sarge & co";
  state.SkinName = "red; echo \"gotcha\" > x | *";
  state.PackFileName = "my skins (old) > new.pk3";
  // Recorded so the test can show that RunArchiver leaves the test process's own working directory
  // unchanged.
  const fs::path before = fs::current_path();

  RunArchiver(state, ArchiverCommand(state, true));

  EXPECT_EQ(fs::current_path(), before);
  ASSERT_TRUE(AppearsWithin(base / "args.out", std::chrono::seconds(30)));
  // The first line is the program's working directory, so it proves the archiver ran in BaseDir;
  // the other lines are the three arguments, each intact.
  EXPECT_EQ(FileBytes(base / "args.out"),
            base.string() + "\n-arP\nmy skins (old) > new.pk3\n@zipfilelist\n");

  // Removed before the second run so AppearsWithin waits for the new file rather than finding the
  // old one.
  fs::remove(base / "args.out");
  RunArchiver(state, ArchiverCommand(state, false));
  ASSERT_TRUE(AppearsWithin(base / "args.out", std::chrono::seconds(30)));
  EXPECT_EQ(FileBytes(base / "args.out"),
            base.string() + "\n-rP\nskin-sarge & co-red; echo \"gotcha\" > x | *.pk3\n@zipfilelist\n");

  // Only args.out may exist in the game directory, and no x beside the temp root, so none of the
  // names was run as a command.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(base)) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"args.out"}); // nothing interpreted, nothing made
  EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(ArchiverTest, aFailedStartIsAFileErrorNamingTheProgram) {
  state.ArchiverDir = (dir / "no archiver here").string();
  try {
    // A missing program raises FileError with the program's path, and a reason holding the
    // system's no-such-file message.
    RunArchiver(state, ArchiverCommand(state, false));
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "no archiver here" / ArchiverFileName);
    EXPECT_NE(error.reason().find("No such file"), std::string::npos) << error.reason();
  }

  // With a real program but a missing game directory, the error names the game directory instead.
  fs::create_directories(dir / "tools");
  fs::copy_file(ARGS_ECHO_PROGRAM, dir / "tools" / ArchiverFileName);
  state.ArchiverDir = (dir / "tools").string();
  state.BaseDir = (dir / "no game dir").string();
  try {
    RunArchiver(state, ArchiverCommand(state, false));
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "no game dir");
  }
}

} // namespace
} // namespace vendrimoor
