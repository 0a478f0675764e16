/*
 * Tests of the settings file pelvo.cfg. WriteSettings puts five values, each quoted and ended by
 * CR LF, into the directory it is given. After StartUp has fixed where to look, ReadSettings fills
 * the base directory, archiver directory, author name, email and web fields of the WizardState and
 * returns whether all five were present. The parameterised cases show how the reader treats
 * quotes, blanks, line ends and short files. Other tests cover a directory in the file's place, an
 * installed layout that keeps settings in a configuration folder, and HasModelDirectories.
 */
#include "app/StartUp.h"
#include "platform/FileError.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

// The five settings as one value, so a single EXPECT_EQ checks them all; the defaulted operator==
// compares them field by field in file order.
struct Values {
  std::string base, archiver, name, email, web;
  bool operator==(const Values&) const = default;
};

Values ValuesOf(const WizardState& state) {
  return {state.BaseDir, state.ArchiverDir, state.AuthorName, state.AuthorEmail, state.AuthorWeb};
}

// Printer for gtest failure messages; the bars make empty fields visible, so a missing email shows
// as two bars side by side.
std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << '[' << v.base << '|' << v.archiver << '|' << v.name << '|' << v.email << '|'
             << v.web << ']';
}

// The third and fifth values hold commas and blanks and the fourth is empty, so the quoting must
// keep each whole and the reader must give each back unchanged.
TEST(Settings, writesFiveQuotedLinesThatReadBackUnchanged) {
  TempDir dir;
  WriteSettings(dir.path(), {"/home/me/q3 arena/baseq3", "/opt/wz", "Smith, John", "", "a b, c"});
  EXPECT_EQ(FileBytes(dir / "pelvo.cfg"),
            "\"/home/me/q3 arena/baseq3\"\r\n\"/opt/wz\"\r\n\"Smith, John\"\r\n\"\"\r\n\"a b, c\"\r\n");

  WizardState state;
  StartUp(state, dir.path());
  EXPECT_TRUE(ReadSettings(state));
  EXPECT_EQ(ValuesOf(state), (Values{"/home/me/q3 arena/baseq3", "/opt/wz", "Smith, John", "", "a b, c"}));
}

// One row of the read test: the file's bytes or none, whether ReadSettings should report all five
// values, and the fields expected afterwards.
struct ReadCase {
  const char* name;
  const char* file; // nullptr: no settings file
  bool complete;
  Values values;
};

class ReadSettingsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettingsTest, readsWhatThereIsAndSaysWhetherItWasAll) {
  TempDir dir;
  if (GetParam().file) {
    PutFile(dir / "pelvo.cfg", GetParam().file);
  }
  WizardState state;
  StartUp(state, dir.path());
  // A stale value set before reading; every row expects an empty web field, so each case also
  // shows that ReadSettings clears fields the file does not supply, even when there is no file.
  state.AuthorWeb = "left from before";
  EXPECT_EQ(ReadSettings(state), GetParam().complete);
  EXPECT_EQ(ValuesOf(state), GetParam().values);
}

// Three lines give false with the last two fields empty; a quote inside a value survives because
// only the outer pair is taken off; unquoted lines are trimmed of blanks; a lone opening quote is
// dropped; LF ends work and a sixth line is ignored. The lambda names each instance after its
// case.
INSTANTIATE_TEST_SUITE_P(
  Cases, ReadSettingsTest,
  testing::Values(
    ReadCase{"missingFile", nullptr, false, {}},
    ReadCase{"emptyFile", "", false, {}},
    ReadCase{"threeValues", "\"/q3\"\r\n\"/wz\"\r\n\"me\"\r\n", false, {"/q3", "/wz", "me", "", ""}},
    ReadCase{"quoteInsideValue", "\"/q3\"\r\n\"/wz\"\r\n\"Bob \"the\" Builder\"\r\n\"\"\r\n\"\"\r\n", true,
             {"/q3", "/wz", "Bob \"the\" Builder", "", ""}},
    ReadCase{"unquotedLinesTakenWhole", "  /q3/baseq3 \r\n/wz\r\nme\r\n\r\nweb\r\n", true,
             {"/q3/baseq3", "/wz", "me", "", "web"}},
    ReadCase{"openingQuoteOnly", "\"/q3\r\n\"/wz\"\r\n\"\"\r\n\"\"\r\n\"\"", true, {"/q3", "/wz", "", "", ""}},
    ReadCase{"lfLineEndsAndExtraLines", "\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"f\"\n", true,
             {"a", "b", "c", "d", "e"}}),
  [](const auto& testCase) { return std::string(testCase.param.name); });

// A directory named pelvo.cfg counts as absent for SettingsPresent and ReadSettings, and
// WriteSettings reports it with a FileError instead of writing.
TEST(Settings, aDirectoryOfThatNameIsNoSettingsFile) {
  TempDir dir;
  fs::create_directory(dir / "pelvo.cfg");
  WizardState state;
  StartUp(state, dir.path());
  EXPECT_FALSE(SettingsPresent(dir.path()));
  EXPECT_FALSE(ReadSettings(state));
  EXPECT_THROW(WriteSettings(dir.path(), {}), FileError);
}

// With Installed set, StartUp takes ArchiverDir from Places and ConfigDirectory gives ConfigDir,
// which does not exist yet. The first WriteSettings must create it and write nothing beside
// StartDir, and the first window changes from Setup to ModelSelection once the file is there.
TEST(Settings, anInstalledWizardKeepsThemInItsConfigurationFolderWhichIsMadeAtTheFirstWrite) {
  TempDir dir;
  Places places;
  places.Installed = true;
  places.StartDir = dir / "prefix" / "share" / "vendrimoor";
  places.ConfigDir = dir / "home" / ".config" / "vendrimoor";
  places.ArchiverDir = dir / "prefix" / "bin";
  fs::create_directories(places.StartDir);
  WizardState state;
  StartUp(state, places);
  EXPECT_EQ(state.ArchiverDir, places.ArchiverDir.string());
  EXPECT_EQ(ChooseFirstWindow(state), FirstWindow::Setup);

  WriteSettings(ConfigDirectory(state), {"/q3/baseq3", "/usr/bin", "me", "", ""});
  EXPECT_EQ(FileBytes(places.ConfigDir / "pelvo.cfg"),
            "\"/q3/baseq3\"\r\n\"/usr/bin\"\r\n\"me\"\r\n\"\"\r\n\"\"\r\n");
  EXPECT_FALSE(fs::exists(places.StartDir / "pelvo.cfg"));
  EXPECT_EQ(ChooseFirstWindow(state), FirstWindow::ModelSelection);
  EXPECT_TRUE(ReadSettings(state));
  EXPECT_EQ(ValuesOf(state), (Values{"/q3/baseq3", "/usr/bin", "me", "", ""}));
}

// A plain file where a parent folder must go stops the folder from being made; the FileError must
// carry the folder it wanted, not the file in the way.
TEST(Settings, aConfigurationFolderThatCannotBeMadeIsNamed) {
  TempDir dir;
  PutFile(dir / "config", "a file where the folder should be");
  try {
    WriteSettings(dir / "config" / "vendrimoor", {});
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.path(), dir / "config" / "vendrimoor");
  }
}

// Only a directory at models/players counts: neither a bare models directory nor a plain file of
// that name is enough.
TEST(HasModelDirectories, needsModelsPlayersAsADirectory) {
  TempDir dir;
  EXPECT_FALSE(HasModelDirectories(dir.path()));
  fs::create_directory(dir / "models");
  EXPECT_FALSE(HasModelDirectories(dir.path()));
  PutFile(dir / "models" / "players", "not a directory");
  EXPECT_FALSE(HasModelDirectories(dir.path()));
  fs::remove(dir / "models" / "players");
  fs::create_directory(dir / "models" / "players");
  EXPECT_TRUE(HasModelDirectories(dir.path()));
}

} // namespace
} // namespace vendrimoor
