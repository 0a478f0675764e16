#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, splitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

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

  WriteLines(dir / "empty.txt", {});
  EXPECT_TRUE(fs::exists(dir / "empty.txt"));
  EXPECT_EQ(FileBytes(dir / "empty.txt"), "");
}

TEST(WriteBytes, replacesAnExistingFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  PutFile(dir / "f.txt", "a much longer old content\r\n");
  WriteBytes(dir / "f.txt", "new");
  EXPECT_EQ(FileBytes(dir / "f.txt"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WriteBytes, refusesAReadOnlyFileAndLeavesItAsItWas) {
  TempDir dir;
  const auto path = dir / "ro.skin";
  PutFile(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  try {
    WriteBytes(path, "new");
    FAIL() << "expected a FileError";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), path);
    EXPECT_EQ(error.reason(), "the file is read-only");
  }
  EXPECT_EQ(FileBytes(path), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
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
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos);
  }
}

TEST(ReadLines, reportsAMissingFileOrADirectoryWithItsPath) {
  TempDir dir;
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
