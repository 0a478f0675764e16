/*
 * Tests the icon and readme step. CopyIcon puts a chosen picture in place as icon_<skin>.tga in
 * the model directory, and CopyTeamIcons copies that icon to each made team under the skin's
 * subdirectory. ReadmeDateLine formats the readme's first line for a locale, and WriteReadme
 * writes readme_<skin>.txt with CRLF lines. The fixture uses the skin name "Rust", so the checks
 * show that its capital letter is kept in every file name.
 */
#include "app/StartUp.h"
#include "pack/IconReadme.h"
#include "platform/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

// Creates the model directory before each test, because CopyIcon and WriteReadme write into it.
class PackFixture : public testing::Test {
protected:
  void SetUp() override {
    StartUp(state, dir / "wizard");
    state.BaseDir = (dir / "baseq3").string();
    state.ModelName = "sarge";
    state.SkinName = "Rust";
    fs::create_directories(ModelDirectory(state));
  }
  fs::path Model(const std::string& name) const { return ModelDirectory(state) / name; }

  TempDir dir;
  WizardState state;
};

using CopyIconTest = PackFixture;

TEST_F(CopyIconTest, copiesTheChosenFileToTheIconWithALowerCaseExtension) {
  // An earlier icon already exists and is overwritten.
  PutFile(Model("face.TGA"), "new icon");
  PutFile(Model("icon_Rust.tga"), "icon of an earlier run");

  CopyIcon(state, ModelDirectory(state), "face.TGA");

  // The .TGA extension of the source becomes .tga; the source keeps its name and bytes, and no
  // copy with the upper-case extension appears.
  EXPECT_EQ(IconPath(state), Model("icon_Rust.tga"));
  EXPECT_EQ(FileBytes(Model("icon_Rust.tga")), "new icon");
  EXPECT_EQ(FileBytes(Model("face.TGA")), "new icon");
  EXPECT_FALSE(fs::exists(Model("icon_Rust.TGA")));
}

TEST_F(CopyIconTest, copiesFromAnotherDirectory) {
  PutFile(dir / "elsewhere/my icon.tga", "icon");
  CopyIcon(state, dir / "elsewhere", "my icon.tga");
  EXPECT_EQ(FileBytes(Model("icon_Rust.tga")), "icon");
}

TEST_F(CopyIconTest, aChosenFileThatAlreadyIsTheIconStaysAsItIs) {
  // Each name equals icon_Rust.tga apart from case, so nothing is copied or renamed; a fresh
  // TempDir per name keeps the runs apart.
  for (const std::string name : {"icon_Rust.tga", "ICON_RUST.TGA", "icon_rust.Tga"}) {
    TempDir other;
    state.BaseDir = other.path().string();
    PutFile(Model(name), "the icon");

    CopyIcon(state, ModelDirectory(state), name);

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(ModelDirectory(state))) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{name});
    EXPECT_EQ(FileBytes(Model(name)), "the icon");
  }
}

TEST_F(CopyIconTest, aVanishedSourceIsAFileErrorNamingIt) {
  try {
    // The error names the missing source, and nothing is created at the icon path.
    CopyIcon(state, ModelDirectory(state), "gone.tga");
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), Model("gone.tga"));
    EXPECT_FALSE(error.reason().empty());
  }
  EXPECT_FALSE(fs::exists(IconPath(state)));
}

// Converts a local clock time to a time point, so formatting it back in local time gives the same
// hour, minute and second in any time zone.
std::chrono::system_clock::time_point LocalTime(int hour, int minute, int second) {
  const QDateTime local(QDate(2024, 3, 5), QTime(hour, minute, second));
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

TEST(ReadmeDateLine, isTheShortDateAndTheTimeWithSecondsAndTheDateAloneAtMidnight) {
  struct Case {
    const char* locale;
    int hour, minute, second;
    const char* line;
  };
  // Only exact midnight drops the time: in en_US, 0:00:01 still gives 12:00:01 AM. In de_DE, hours
  // below ten are padded, giving 09:30:00.
  const Case cases[] = {
    {"en_US", 14, 7, 9, "3/5/24 2:07:09 PM"},
    {"en_US", 0, 0, 0, "3/5/24"},
    {"en_US", 0, 0, 1, "3/5/24 12:00:01 AM"},
    {"de_DE", 14, 7, 9, "05.03.24 14:07:09"},
    {"de_DE", 0, 0, 0, "05.03.24"},
    {"de_DE", 9, 30, 0, "05.03.24 09:30:00"},
    {"zh_CN", 14, 7, 9, "2024/3/5 14:07:09"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadmeDateLine(LocalTime(c.hour, c.minute, c.second), QLocale(c.locale)), c.line)
      << c.locale << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
}

TEST_F(CopyIconTest, copiesTheIconToEachMadeTeamUnlessThePainterSavedTheTeamsOwn) {
  PutFile(Model("icon_Rust.tga"), "icon");
  PutFile(Model("Rust/icon_blue.tga"), "saved from the view");
  // Red gets a copy of icon_Rust.tga as Rust/icon_red.tga; blue's OwnIcon stops its copy, so the
  // saved file stays.
  state.Teams[RedTeamIndex].Made = true;
  state.Teams[BlueTeamIndex].Made = true;
  state.Teams[BlueTeamIndex].OwnIcon = true;

  CopyTeamIcons(state);

  EXPECT_EQ(FileBytes(Model("Rust/icon_red.tga")), "icon");
  EXPECT_EQ(FileBytes(Model("Rust/icon_blue.tga")), "saved from the view");

  // A later run, the saved mark gone with the session: a team icon there is kept.
  state.Teams[BlueTeamIndex].OwnIcon = false;
  PutFile(Model("icon_Rust.tga"), "a new icon");
  // Red also keeps the first icon even though icon_Rust.tga changed, so an existing team icon is
  // not overwritten.
  CopyTeamIcons(state);
  EXPECT_EQ(FileBytes(Model("Rust/icon_blue.tga")), "saved from the view");
  EXPECT_EQ(FileBytes(Model("Rust/icon_red.tga")), "icon");
}

using ReadmeTest = PackFixture;

// The readme from line 2 on; line 1 is the date and time.
std::string AfterFirstLine(const std::string& bytes) {
  // Returns the whole text when it holds no CRLF.
  const auto end = bytes.find("\r\n");
  return end == std::string::npos ? bytes : bytes.substr(end + 2);
}

TEST_F(ReadmeTest, writesTenLinesWithoutTheBotNote) {
  state.AuthorName = "Ann";
  state.AuthorEmail = "ann@example.org";
  state.AuthorWeb = "www.example.org";
  const auto when = LocalTime(9, 30, 0);

  // The first line must match ReadmeDateLine in the system locale for the same time. The ten lines
  // are the date, the rule, four labelled fields, an empty line, the model sentence, an empty line
  // and an empty description line.
  WriteReadme(state, false, when);

  const std::string bytes = FileBytes(Model("readme_Rust.txt"));
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), ReadmeDateLine(when, QLocale::system()));
  EXPECT_EQ(AfterFirstLine(bytes),
            "=================================================\r\n"
            "Skin:    Rust\r\n"
            "Author:  Ann\r\n"
            "Email:   ann@example.org\r\n"
            "Web:     www.example.org\r\n"
            "\r\n"
            "This skin was created for the Q3A sarge model\r\n"
            "\r\n"
            "\r\n");
}

TEST_F(ReadmeTest, writesThirteenLinesWithTheBotNoteAndEmptyAuthorFields) {
  state.ExtraDescription = "Type your description here";
  // The older, longer readme leaves no trailing lines, so the file is rewritten from its start.
  PutFile(Model("readme_Rust.txt"), "an older and much longer readme\r\n\r\n\r\n\r\n\r\n\r\n\r\n");

  // No time is passed, so only the text after the first line is checked. Empty author fields keep
  // their labels, and the bot flag adds an empty line and the two-line note.
  WriteReadme(state, true);

  EXPECT_EQ(AfterFirstLine(FileBytes(Model("readme_Rust.txt"))),
            "=================================================\r\n"
            "Skin:    Rust\r\n"
            "Author:  \r\n"
            "Email:   \r\n"
            "Web:     \r\n"
            "\r\n"
            "This skin was created for the Q3A sarge model\r\n"
            "\r\n"
            "Type your description here\r\n"
            "\r\n"
            "This skin is bot enabled. However, it will only work if you have\r\n"
            "the Quake 3 Arena point release. \r\n");
}

TEST_F(ReadmeTest, namesTheTeamVariantsFilesAfterTheBotNote) {
  state.PartCodes[0] = "up";
  state.PartNames[0] = "upper";
  state.PartCodes[1] = "hd";
  state.PartNames[1] = "head";
  state.SlotCodes[0] = "s1";
  state.SlotImages[0] = "body.tga";
  state.Teams[RedTeamIndex].Made = true;
  state.Teams[RedTeamIndex].Slots[0] = {TeamSlotKind::TeamCopy, "body_red.tga"};

  // A made red variant is listed after the bot note in the same forms as the archive list, but
  // with forward slashes.
  WriteReadme(state, true);

  const std::string bytes = FileBytes(Model("readme_Rust.txt"));
  EXPECT_TRUE(bytes.ends_with("the Quake 3 Arena point release. \r\n"
                              "\r\n"
                              "For team games the skin has a red variant:\r\n"
                              "  body_red.tga\r\n"
                              "  upper_Rust_red.skin\r\n"
                              "  Rust/head_red.skin\r\n"
                              "  Rust/icon_red.tga\r\n"))
      << bytes;
}

TEST_F(ReadmeTest, aMissingModelDirectoryIsAFileError) {
  // The fixture created only the sarge directory, so "nomodel" has no directory to write into.
  state.ModelName = "nomodel";
  EXPECT_THROW(WriteReadme(state, false), FileError);
}

} // namespace
} // namespace vendrimoor
