/*
 * Tests how text files are split into lines and how they are written, and how WriteBytes replaces
 * a file. A replaced file keeps its permissions and its symbolic link, leaves no temporary file,
 * and on failure throws a FileError naming the path and the reason while the old bytes stay. The
 * size-limit and full-disk cases run in a child through InChild, so the limit and the mount stay
 * out of the test process. The child returns one report string, which the parent compares.
 */
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "support/Faults.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::InChild;
using test::Listing;
using test::PutFile;
using test::TempDir;

struct SplitCase {
  const char* name;
  // The input, given as raw bytes, because the cases hold NUL-free high bytes and bare CRs.
  std::string bytes;
  // The exact result SplitLines must return, with no line ends left in any line.
  std::vector<std::string> lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, splitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

// CR LF, LF and a lone CR each end one line, and an unended last line is kept. A final line end
// adds no empty line, so "\r\n" gives one empty line and "" gives none. Bytes, blanks and high
// bytes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
  Cases, SplitLinesTest,
  testing::Values(
    SplitCase{"empty", "", {}},
    SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
    SplitCase{"lastLineWithoutEnd", "a\r\nb", {"a", "b"}},
    SplitCase{"lfOnly", "a\nb\n", {"a", "b"}},
    SplitCase{"loneCr", "a\rb\r", {"a", "b"}},
    SplitCase{"emptyLinesKept", "a\r\n\r\n\nb", {"a", "", "", "b"}},
    SplitCase{"blanksAndHighBytesKept", " a \t\r\n\xe9\xff\x80\r\n", {" a \t", "\xe9\xff\x80"}},
    SplitCase{"onlyALineEnd", "\r\n", {""}}),
  [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WriteLines, endsEveryLineWithCrLfAndKeepsBytes) {
  TempDir dir;
  WriteLines(dir / "out.txt", {"first ", "", "\xe9t\xe9", "last"});
  EXPECT_EQ(FileBytes(dir / "out.txt"), "first \r\n\r\n\xe9t\xe9\r\nlast\r\n");

  // Even with no lines, the file is created and left empty.
  WriteLines(dir / "empty.txt", {});
  EXPECT_TRUE(fs::exists(dir / "empty.txt"));
  EXPECT_EQ(FileBytes(dir / "empty.txt"), "");
}

// Every replace is checked in a directory whose name is valid UTF-8 and in one whose name
// holds an 8-bit code-page byte, which Qt cannot name and which takes another road.
class ReplaceTest : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override { fs::create_directory(folder); }
  // Declared before folder, whose initializer joins onto dir; the members are built in declaration
  // order.
  TempDir dir;
  const fs::path folder = dir / GetParam();
};

// The test names come from the index, because "caf\xe9" is not a valid test name.
INSTANTIATE_TEST_SUITE_P(Folders, ReplaceTest, testing::Values("plain", "caf\xe9"),
                         [](const auto& param) { return param.index == 0 ? "utf8" : "eightBit"; });

TEST_P(ReplaceTest, replacesAFileKeepingItsPermissionsAndLeavesNoTemporaryFile) {
  const auto path = folder / "pelvo.cfg";
  PutFile(path, "a much longer old content\r\n");
  // Owner-only permissions differ from what a freshly created file gets, so a replace that swapped
  // in a new file would show here.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

  WriteBytes(path, "new");

  EXPECT_EQ(FileBytes(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Only the target is listed, which shows that no temporary file is left behind.
  EXPECT_EQ(Listing(folder), "pelvo.cfg");

  WriteBytes(folder / "fresh.txt", "x");
  // The umask can only be read by setting it, so the second call puts it back. A new file expects
  // 0666 without the masked bits; with a umask of 022 that is 0644.
  const auto mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<unsigned>(fs::status(folder / "fresh.txt").permissions()), 0666u & ~mask);
}

TEST_P(ReplaceTest, writesThroughASymbolicLinkWhichStaysALink) {
  fs::create_directory(folder / "real");
  PutFile(folder / "real" / "upper.skin", "old");
  // The relative target is resolved from the link's folder, so the link points at real/upper.skin.
  fs::create_symlink(fs::path("real") / "upper.skin", folder / "link.skin");

  WriteBytes(folder / "link.skin", "new");

  EXPECT_TRUE(fs::is_symlink(folder / "link.skin"));
  EXPECT_EQ(FileBytes(folder / "real" / "upper.skin"), "new");
  // The link is still in place, and no temporary file sits beside the link or the target.
  EXPECT_EQ(Listing(folder), "link.skin real");
  EXPECT_EQ(Listing(folder / "real"), "upper.skin");
}

TEST_P(ReplaceTest, refusesAReadOnlyFileAndLeavesItAsItWas) {
  const auto path = folder / "ro.skin";
  PutFile(path, "old");
  // Read-only for everyone, so no class of user has write permission.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    WriteBytes(path, "new");
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), "the file is read-only");
  }
  EXPECT_EQ(FileBytes(path), "old");
  EXPECT_EQ(Listing(folder), "ro.skin");
}

// What a child reports after a failed replace: the error's path and reason, the old file's
// bytes and the folder's names.
std::string AfterFailedWrite(const fs::path& path, const std::string& bytes) {
  std::string report;
  try {
    WriteBytes(path, bytes);
    report = "written";
  } catch (const FileError& error) {
    // The "other path " prefix folds the path check into the one string compare, together with the
    // reason, the old bytes and the listing.
    report = (error.path() == path ? "" : "other path ") + error.reason();
  }
  return report + " | " + FileBytes(path) + " | " + Listing(path.parent_path());
}

TEST_P(ReplaceTest, aFileSizeLimitIsReportedAndKeepsTheOldFile) {
  const auto path = folder / "upper_rust.skin";
  PutFile(path, "old");
  const std::string report = InChild([&] {
    // 3792 bytes exceed the 512-byte limit, so the write fails with "File too large" and the old
    // content must survive.
    test::LimitFileSize(512);
    return AfterFailedWrite(path, std::string(3792, 'x'));
  });
  EXPECT_EQ(report, "File too large | old | upper_rust.skin");
}

TEST_P(ReplaceTest, aFullDiskIsReportedAndKeepsTheOldFile) {
  const std::string report = InChild([&]() -> std::string {
    // Returns why no disk could be mounted, or empty on success; the disk is 64 KiB.
    const std::string refused = test::MountSmallDisk(folder, 64 * 1024);
    if (!refused.empty()) {
      return "skip: " + refused;
    }
    PutFile(folder / "readme_rust.txt", "old");
    // Leaves a "filler" file in the folder, which is why it appears in the expected listing.
    test::FillDisk(folder);
    return AfterFailedWrite(folder / "readme_rust.txt", std::string(20000, 'x'));
  });
  // No small disk could be mounted without root or user namespaces, so the case is skipped instead
  // of failed.
  if (report.starts_with("skip: ")) {
    GTEST_SKIP() << "no small disk can be mounted here (" << report.substr(6)
                 << "); the full-disk case needs root or user namespaces";
  }
  EXPECT_EQ(report, "No space left on device | old | filler readme_rust.txt");
}

TEST(WriteBytes, namesTheTargetWhenItsDirectoryIsMissing) {
  TempDir dir;
  const auto path = dir / "missing" / "f.txt";
  try {
    WriteBytes(path, "x");
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), "No such file or directory");
    // The message from what() must also hold the full target path.
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
  }
}

TEST(ReadLines, reportsAMissingFileOrADirectoryWithItsPath) {
  TempDir dir;
  // A missing file throws, and a directory must throw as well, naming the directory as the path.
  EXPECT_THROW(ReadLines(dir / "nothing.cfg"), FileError);
  try {
    ReadLines(dir.path());
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir.path());
  }
}

} // namespace
} // namespace vendrimoor
