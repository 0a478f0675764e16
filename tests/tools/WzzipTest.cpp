#include "Wzzip.h"
#include "ZipContents.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <sstream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;
using test::ZipContents;
using test::ZipEntry;
using test::ZipNames;

constexpr int Deflated = 8;

class WzzipTest : public testing::Test {
protected:
  // Writes the list file and runs the archiver in the temporary directory.
  int Run(const std::string& option, const std::string& archive, const std::string& list) {
    PutFile(dir / "zipfilelist", list);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = RunWzzip({option, archive, "@zipfilelist"}, dir.path(), out, errors);
    err = errors.str();
    return status;
  }

  TempDir dir;
  std::string err;
};

TEST_F(WzzipTest, storesEachListedFileDeflatedUnderItsPathWithSlashes) {
  PutFile(dir / "models/players/sarge/body red.tga", "body");
  PutFile(dir / "scripts/rust.bot", "bot");
  PutFile(dir / "models/players/sarge/upper_rust.skin", "skin");

  EXPECT_EQ(Run("-rP", "skin-sarge-rust.pk3",
                "scripts\\rust.bot\r\n"
                "models\\players\\sarge\\body red.tga\r\n"
                "models/players/sarge/upper_rust.skin\r\n"
                ".\\models\\\\players\\sarge\\body red.tga\r\n"),
            WzzipDone)
    << err;

  const std::vector<ZipEntry> expected = {
    {"scripts/rust.bot", "bot", Deflated},
    {"models/players/sarge/body red.tga", "body", Deflated},
    {"models/players/sarge/upper_rust.skin", "skin", Deflated},
  };
  EXPECT_EQ(ZipContents(dir / "skin-sarge-rust.pk3"), expected);
  EXPECT_EQ(err, "");
}

TEST_F(WzzipTest, wildcardInTheLastComponentMatchesFilesWithoutRegardToCase) {
  PutFile(dir / "m/icon_rust.TGA", "icon");
  PutFile(dir / "m/Icon_Rust.jpg", "jpg");
  PutFile(dir / "m/icon_rusty.tga", "other skin");
  PutFile(dir / "m/icon_rust.d/file", "in a directory");
  PutFile(dir / "m/a1.txt", "a1");
  PutFile(dir / "m/a22.txt", "a22");

  EXPECT_EQ(Run("-rP", "out.pk3", "m\\icon_rust.*\r\nm\\a?.txt\r\n"), WzzipDone) << err;

  EXPECT_EQ(ZipNames(dir / "out.pk3"),
            (std::vector<std::string>{"m/Icon_Rust.jpg", "m/icon_rust.TGA", "m/a1.txt"}));
}

TEST(WildcardMatch, matchesStarsAndQuestionMarks) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
    {"icon_rust.*", "icon_rust.tga", true},  {"icon_rust.*", "ICON_RUST.TGA", true},
    {"icon_rust.*", "icon_rust.", true},     {"icon_rust.*", "icon_rust", false},
    {"*.tga", "a.b.tga", true},              {"*a*b", "xaxxb", true},
    {"*a*b", "xaxxbx", false},               {"?.c", "a.c", true},
    {"?.c", "ab.c", false},                  {"a**", "a", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  }
}

TEST_F(WzzipTest, addingReplacesAnEntryOfTheSameNameAndKeepsTheOthers) {
  PutFile(dir / "keep.txt", "keep");
  PutFile(dir / "m/a.tga", "old");
  ASSERT_EQ(Run("-rP", "pack.pk3", "keep.txt\r\nm\\a.tga\r\n"), WzzipDone) << err;

  PutFile(dir / "m/a.tga", "new");
  PutFile(dir / "m/b.tga", "b");
  for (const std::string option : {"-arP", "-rP"}) {
    EXPECT_EQ(Run(option, "pack.pk3", "m\\a.tga\r\nm/b.tga\r\n"), WzzipDone) << err;
    const std::vector<ZipEntry> expected = {
      {"keep.txt", "keep", Deflated},
      {"m/a.tga", "new", Deflated},
      {"m/b.tga", "b", Deflated},
    };
    EXPECT_EQ(ZipContents(dir / "pack.pk3"), expected) << option;
  }
}

TEST_F(WzzipTest, filesThatCannotBeFoundAreReportedAndTheRestIsStored) {
  PutFile(dir / "there.txt", "there");
  fs::create_directories(dir / "adir");

  EXPECT_EQ(Run("-rP", "out.pk3",
                "gone.txt\r\nthere.txt\r\nm\\icon_none.*\r\nadir\r\n..\\outside.txt\r\n/etc/passwd\r\n"),
            WzzipFilesMissing);

  EXPECT_EQ(ZipNames(dir / "out.pk3"), std::vector<std::string>{"there.txt"});
  for (const char* reported :
       {"gone.txt: no such file", "m\\icon_none.*: no files match", "adir: is a directory",
        "..\\outside.txt: not a path below", "/etc/passwd: not a path below"}) {
    EXPECT_NE(err.find(reported), std::string::npos) << reported << " in\n" << err;
  }
}

TEST_F(WzzipTest, anArchiveThatIsNotAZipIsReportedAndLeftAsItWas) {
  PutFile(dir / "a.txt", "a");
  PutFile(dir / "broken.pk3", "this is not a zip archive");

  EXPECT_EQ(Run("-arP", "broken.pk3", "a.txt\r\n"), WzzipFailed);

  EXPECT_EQ(FileBytes(dir / "broken.pk3"), "this is not a zip archive");
  EXPECT_NE(err.find("broken.pk3: not a zip archive"), std::string::npos) << err;
}

TEST_F(WzzipTest, aFailedWriteLeavesTheExistingArchiveWhole) {
  // A file that opens but cannot be read: the failure comes while the new archive is written.
  if (!fs::exists("/proc/self/mem")) {
    GTEST_SKIP() << "needs /proc/self/mem";
  }
  PutFile(dir / "a.txt", "a");
  ASSERT_EQ(Run("-rP", "pack.pk3", "a.txt\r\n"), WzzipDone) << err;
  const std::string before = FileBytes(dir / "pack.pk3");
  fs::create_symlink("/proc/self/mem", dir / "unreadable");

  EXPECT_EQ(Run("-arP", "pack.pk3", "a.txt\r\nunreadable\r\n"), WzzipFailed);

  EXPECT_EQ(FileBytes(dir / "pack.pk3"), before);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.txt", "pack.pk3", "unreadable", "zipfilelist"}));
}

TEST_F(WzzipTest, aMissingListChangesNothing) {
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(RunWzzip({"-rP", "new.pk3", "@nolist"}, dir.path(), out, errors), WzzipFailed);
  EXPECT_FALSE(fs::exists(dir / "new.pk3"));
  EXPECT_NE(errors.str().find("nolist"), std::string::npos) << errors.str();
}

// The real program, started as the wizard starts it: in the game directory, from an
// argument list.
struct ProgramRun {
  int status = -1;
  std::string err;
};

ProgramRun RunProgram(const QStringList& arguments, const fs::path& workingDirectory) {
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
  process.start(WZZIP_PROGRAM, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
    return {};
  }
  return {process.exitCode(), process.readAllStandardError().toStdString()};
}

TEST(WzzipProgram, printsTheUsageLineForWrongArguments) {
  TempDir dir;
  const QStringList wrong[] = {
    {},
    {"-rP", "out.pk3"},
    {"-x", "out.pk3", "@list"},
    {"-rP", "out.pk3", "list"},
    {"-rP", "out.pk3", "@"},
    {"-rP", "", "@list"},
    {"-rP", "out.pk3", "@list", "extra"},
  };
  for (const auto& arguments : wrong) {
    const auto run = RunProgram(arguments, dir.path());
    EXPECT_EQ(run.status, WzzipBadUsage) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.err, std::string(WzzipUsage) + "\n");
  }
}

TEST(WzzipProgram, packsRelativeToItsWorkingDirectoryAndReportsMissingFiles) {
  TempDir dir;
  const fs::path base = dir / "game dir; $(touch x)";
  PutFile(base / "models/players/sarge/it's red.tga", "red");
  PutFile(base / "zip list", "models\\players\\sarge\\it's red.tga\r\nnot here.tga\r\n");

  const auto run = RunProgram({"-rP", "my skin & co.pk3", "@zip list"}, base);

  EXPECT_EQ(run.status, WzzipFilesMissing);
  EXPECT_NE(run.err.find("not here.tga: no such file"), std::string::npos) << run.err;
  EXPECT_EQ(ZipNames(base / "my skin & co.pk3"),
            std::vector<std::string>{"models/players/sarge/it's red.tga"});
  EXPECT_FALSE(fs::exists(base / "x"));
}

} // namespace
} // namespace vendrimoor
