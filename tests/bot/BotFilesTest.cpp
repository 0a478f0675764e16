/*
 * Tests WriteBotFiles, which builds the files of one bot under BaseDir from a WizardState and a
 * BotProfile. The item and chat files are made from templates in StartDir/aifiles. The tests
 * compare each output with expected fixture files or template bytes, and check that it skips files
 * that already exist. They also check that a failure throws FileError naming the path and reason,
 * and leaves the earlier files in place with no ".tmp" file behind. The write order, shown by the
 * failure cases, is the item file, definition, weapons, chat, then character file.
 */
#include "bot/BotFiles.h"
#include "bot/BotProfile.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

// Folder of expected output files read by Fixture(), given at build time by the
// VENDRIMOOR_BOT_FIXTURES definition.
const fs::path Fixtures = VENDRIMOOR_BOT_FIXTURES;

// Templates with bytes a line-based copy would change: a LF-only line, a non-ASCII
// byte and no line end at the close.
constexpr std::string_view ItemTemplate = "#include \"inv.h\"\r\n#define W_QUAD 400\n//\xe9\r\n#include \"fw_items.c\"";
constexpr std::string_view ChatTemplate = "{\r\n\ttype \"game_enter\"\r\n\t{\r\n\t\t\"Hi \", 1, \".\";\n\t}\r\n}";

// Every slider list is empty; this is the profile behind the "Nought" fixtures and the setup call
// in most single tests.
BotProfile ZeroProfile() {
  return MakeBotProfile("male", 0, {}, {});
}

// Every slider sits at 100, the top of the range, where the attack rule gives "1.0", the fraction
// rule "1" and the reaction rule "5".
BotProfile FullProfile() {
  return MakeBotProfile("female", 6, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
                        {100, 100, 100, 100, 100, 100, 100, 100, 100});
}

// Attack 57, aim skill 15, accuracy 35, reaction 94, jumper 5, aggression 25, alertness 65,
// croucher 85, weapon jumping 100, grapple 0; weapons in the window's order.
BotProfile RedtailProfile() {
  // Traced through the AttributeText table: attack 57 gives tenths 6 and "0.6", reaction 94 gives
  // tenths 9 and "4.5", weapon jumping 100 gives "1", grapple 0 gives "0".
  return MakeBotProfile("it", 3, {57, 15, 35, 94, 5, 25, 65, 85, 100, 0},
                        {20, 45, 60, 30, 100, 85, 70, 50, 0});
}

class BotFilesTest : public testing::Test {
protected:
  // Only BaseDir is created, so WriteBotFiles must make botfiles, bots and scripts itself. The
  // skin name "Redtail" is the stem of every output name unless a test changes it.
  void SetUp() override {
    state.BaseDir = (dir / "baseq3").string();
    state.StartDir = (dir / "wizard").string();
    state.ModelName = "sarge";
    state.SkinName = "Redtail";
    fs::create_directories(state.BaseDir);
    PutFile(dir / "wizard" / "aifiles" / "default_i.c", ItemTemplate);
    PutFile(dir / "wizard" / "aifiles" / "default_t.c", ChatTemplate);
  }
  // Folder that receives the per-bot files and the chathead and chatmain files.
  fs::path Bots() const { return dir / "baseq3" / "botfiles" / "bots"; }
  std::string Bot(const std::string& name) const { return FileBytes(Bots() / name); }
  // Reads the definition where BotDefinitionPath puts it, which the directory test shows is
  // baseq3/scripts/<skin>.bot.
  std::string Definition() const { return FileBytes(BotDefinitionPath(state)); }
  static std::string Fixture(const std::string& name) { return FileBytes(Fixtures / name); }
  // Sorted because directory_iterator yields entries in no set order, and the test compares the
  // listing with a fixed list.
  std::vector<std::string> BotsListing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Bots())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A fixture member, so each test constructs its own and shares no files with another.
  TempDir dir;
  WizardState state;
};

struct WholeFileCase {
  std::string skin;
  std::string model;
  // A factory rather than a value, so the parameter list can name the profile functions directly.
  std::function<BotProfile()> profile;
};

// Lets gtest print a case by its skin name in failure messages.
std::ostream& operator<<(std::ostream& out, const WholeFileCase& c) {
  return out << c.skin;
}

class BotFilesWholeFileTest : public BotFilesTest,
                              public testing::WithParamInterface<WholeFileCase> {};

// The chat file must equal chathead followed by chatmain, and the item file must be the template
// copied byte for byte.
TEST_P(BotFilesWholeFileTest, writesTheFiveFilesByteForByte) {
  const auto& c = GetParam();
  state.SkinName = c.skin;
  state.ModelName = c.model;
  WriteBotFiles(state, c.profile());

  EXPECT_EQ(Definition(), Fixture(c.skin + ".bot"));
  EXPECT_EQ(Bot(c.skin + "_w.c"), Fixture(c.skin + "_w.c"));
  EXPECT_EQ(Bot(c.skin + "_c.c"), Fixture(c.skin + "_c.c"));
  EXPECT_EQ(Bot(c.skin + "_i.c"), ItemTemplate);
  EXPECT_EQ(Bot(c.skin + "_t.c"), "chat \"" + c.skin + "\"\r\n" + std::string(ChatTemplate));
  // The chat file's intermediate files stay.
  EXPECT_EQ(Bot("chathead"), "chat \"" + c.skin + "\"\r\n");
  EXPECT_EQ(Bot("chatmain"), ChatTemplate);
}

// Each case's skin names both the files written and the fixtures compared, so "Nought" needs
// Nought.bot, Nought_w.c and Nought_c.c among the fixtures.
INSTANTIATE_TEST_SUITE_P(Profiles, BotFilesWholeFileTest, testing::Values(
  WholeFileCase{"Nought", "grunt", ZeroProfile},
  WholeFileCase{"Maxed", "major", FullProfile},
  WholeFileCase{"Redtail", "sarge", RedtailProfile}));

// other.c shows that an existing botfiles folder is kept, not cleared. The listing shows the bots
// folder holds exactly the six named files.
TEST_F(BotFilesTest, makesTheMissingDirectoriesAndKeepsThoseThatExist) {
  PutFile(dir / "baseq3" / "botfiles" / "other.c", "kept");
  WriteBotFiles(state, ZeroProfile());
  EXPECT_EQ(FileBytes(dir / "baseq3" / "botfiles" / "other.c"), "kept");
  EXPECT_EQ(BotsListing(), (std::vector<std::string>{"Redtail_c.c", "Redtail_i.c", "Redtail_t.c",
                                                      "Redtail_w.c", "chathead", "chatmain"}));
  EXPECT_TRUE(fs::is_regular_file(dir / "baseq3" / "scripts" / "Redtail.bot"));
}

// The templates change between the calls, yet the item, chat and chatmain files keep the first
// bytes. So existing files are skipped, and only the definition takes RedtailProfile's values.
TEST_F(BotFilesTest, aSecondCallRewritesOnlyTheBotDefinition) {
  WriteBotFiles(state, ZeroProfile());
  const auto character = Bot("Redtail_c.c");
  const auto weapons = Bot("Redtail_w.c");
  PutFile(dir / "wizard" / "aifiles" / "default_i.c", "changed items");
  PutFile(dir / "wizard" / "aifiles" / "default_t.c", "changed chat");

  WriteBotFiles(state, RedtailProfile());
  EXPECT_EQ(Definition(), Fixture("Redtail.bot"));
  EXPECT_EQ(Bot("Redtail_c.c"), character);
  EXPECT_EQ(Bot("Redtail_w.c"), weapons);
  EXPECT_EQ(Bot("Redtail_i.c"), ItemTemplate);
  EXPECT_EQ(Bot("Redtail_t.c"), "chat \"Redtail\"\r\n" + std::string(ChatTemplate));
  EXPECT_EQ(Bot("chatmain"), ChatTemplate);
}

// Presence is checked per file: only the removed character file is written again, while the
// weapons file keeps its first bytes.
TEST_F(BotFilesTest, aDeletedCharacterFileIsWrittenAgainWithTheNewValues) {
  WriteBotFiles(state, ZeroProfile());
  const auto weapons = Bot("Redtail_w.c");
  fs::remove(Bots() / "Redtail_c.c");

  WriteBotFiles(state, RedtailProfile());
  EXPECT_EQ(Bot("Redtail_c.c"), Fixture("Redtail_c.c"));
  EXPECT_EQ(Bot("Redtail_w.c"), weapons);
}

// A file whose name differs only in letter case is not taken as present, so both files are written
// from RedtailProfile.
TEST_F(BotFilesTest, aFileNamedInOtherLetterCaseCountsAsAbsent) {
  PutFile(Bots() / "redtail_c.c", "lower case");
  PutFile(Bots() / "REDTAIL_w.c", "upper case");
  WriteBotFiles(state, RedtailProfile());
  EXPECT_EQ(Bot("Redtail_c.c"), Fixture("Redtail_c.c"));
  EXPECT_EQ(Bot("Redtail_w.c"), Fixture("Redtail_w.c"));
}

// Old chathead and chatmain are replaced before the chat file is assembled from them; otherwise
// "old chat lines" would appear in it.
TEST_F(BotFilesTest, aStaleChatmainIsReplacedWhenTheChatFileIsWritten) {
  PutFile(Bots() / "chatmain", "old chat lines\r\n");
  PutFile(Bots() / "chathead", "chat \"Old\"\r\n");
  WriteBotFiles(state, ZeroProfile());
  EXPECT_EQ(Bot("Redtail_t.c"), "chat \"Redtail\"\r\n" + std::string(ChatTemplate));
}

// An empty item template still yields a file. An empty chat template leaves only the head line,
// with its CRLF.
TEST_F(BotFilesTest, emptyTemplatesGiveAnEmptyItemFileAndAChatFileOfOneLine) {
  PutFile(dir / "wizard" / "aifiles" / "default_i.c", "");
  PutFile(dir / "wizard" / "aifiles" / "default_t.c", "");
  WriteBotFiles(state, ZeroProfile());
  EXPECT_TRUE(fs::is_regular_file(Bots() / "Redtail_i.c"));
  EXPECT_EQ(Bot("Redtail_i.c"), "");
  EXPECT_EQ(Bot("Redtail_t.c"), "chat \"Redtail\"\r\n");
}

// A failure names the path and the reason; the files written before it stay, and no
// temporary file is left behind.
struct FailureCase {
  // Also the test's name suffix, through the naming lambda of the instantiation.
  std::string name;
  // Breaks the setup under the temporary root before WriteBotFiles runs.
  std::function<void(const fs::path& root)> prepare;
  std::string failingPath;                // relative to the temporary root
  std::string reason;                     // as the user reads it
  std::vector<std::string> writtenBefore; // relative to the temporary root
  // Paths that must not exist at all afterwards.
  std::vector<std::string> notWritten;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
  return out << c.name;
}

class BotFilesFailureTest : public BotFilesTest, public testing::WithParamInterface<FailureCase> {};

// Only FileError is caught; any other exception ends the test as an error.
TEST_P(BotFilesFailureTest, reportsThePathAndKeepsWhatWasWritten) {
  const auto& c = GetParam();
  c.prepare(dir.path());
  try {
    WriteBotFiles(state, RedtailProfile());
    // FAIL() returns from the test body, so when nothing is thrown the file checks below do not
    // run.
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / c.failingPath);
    EXPECT_EQ(error.reason(), c.reason);
  }
  for (const auto& file : c.writtenBefore) {
    EXPECT_TRUE(fs::is_regular_file(dir / file)) << file;
  }
  for (const auto& file : c.notWritten) {
    EXPECT_FALSE(fs::exists(dir / file)) << file;
  }
  // The error_code overload makes the walk stop instead of throwing if baseq3 cannot be read. Any
  // name with ".tmp" anywhere in it counts as a leftover.
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(dir / "baseq3", ec)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

// Prefix of the per-bot paths, relative to the temporary root.
const std::string B = "baseq3/botfiles/bots/";
// Reason expected when a path the writer needs as a folder is a plain file.
const std::string NotADirectory = "it is not a directory, but a directory of this name is needed here";

// In the chat-template case, the item file, definition and weapons file exist but the chat and
// character files do not. The case with a folder named like the character file fails only after
// the chat file. Together these pin the write order.
INSTANTIATE_TEST_SUITE_P(Failures, BotFilesFailureTest, testing::Values(
  FailureCase{"MissingItemTemplate",
              [](const fs::path& root) { fs::remove(root / "wizard/aifiles/default_i.c"); },
              "wizard/aifiles/default_i.c", "No such file or directory", {}, {B + "Redtail_i.c", "baseq3/scripts/Redtail.bot"}},
  FailureCase{"MissingChatTemplate",
              [](const fs::path& root) { fs::remove(root / "wizard/aifiles/default_t.c"); },
              "wizard/aifiles/default_t.c", "No such file or directory",
              {B + "Redtail_i.c", "baseq3/scripts/Redtail.bot", B + "Redtail_w.c"},
              {B + "Redtail_t.c", B + "Redtail_c.c"}},
  FailureCase{"BotfilesIsAFile",
              [](const fs::path& root) { PutFile(root / "baseq3/botfiles", "not a directory"); },
              "baseq3/botfiles", NotADirectory, {}, {"baseq3/scripts"}},
  FailureCase{"ScriptsIsAFile",
              [](const fs::path& root) { PutFile(root / "baseq3/scripts", "not a directory"); },
              "baseq3/scripts", NotADirectory, {B + "Redtail_i.c"}, {B + "Redtail_w.c"}},
  FailureCase{"ReadOnlyBotDefinition",
              [](const fs::path& root) {
                PutFile(root / "baseq3/scripts/Redtail.bot", "old");
                // Leaves only read bits, so rewriting the existing definition fails with "the file
                // is read-only" after the item file and before the weapons file.
                fs::permissions(root / "baseq3/scripts/Redtail.bot", fs::perms::owner_read |
                                fs::perms::group_read | fs::perms::others_read);
              },
              "baseq3/scripts/Redtail.bot", "the file is read-only", {B + "Redtail_i.c"}, {B + "Redtail_w.c"}},
  // Only files count as present: a directory of the file's name is not skipped.
  FailureCase{"DirectoryNamedLikeTheCharacterFile",
              [](const fs::path& root) { fs::create_directories(root / (B + "Redtail_c.c")); },
              B + "Redtail_c.c", "is a directory",
              {B + "Redtail_i.c", "baseq3/scripts/Redtail.bot", B + "Redtail_w.c", B + "Redtail_t.c"},
              {}}),
  [](const testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

} // namespace
} // namespace vendrimoor
