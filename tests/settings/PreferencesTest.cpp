#include "settings/Preferences.h"
#include "settings/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vendrimoor {
namespace {

using test::FileBytes;
using test::PutFile;
using test::TempDir;

// The preferences lie beside the settings file and leave it alone; keys this version does
// not know are kept; the editor command splits at blanks.
TEST(Preferences, KeepsUnknownKeysAndLeavesTheSettingsFileAlone) {
  TempDir dir;
  WizardState state;
  state.StartDir = dir.path().string();
  const std::string settings = "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n";
  PutFile(dir / SettingsFileName, settings);
  EXPECT_TRUE(ReadPreferences(state).Values.empty());

  PutFile(dir / PreferencesFileName, "later=kept as it is\r\nnot a preference\r\nclient=/opt/q3/ioquake3\r\n");
  Preferences preferences = ReadPreferences(state);
  preferences.set("editor", "krita  --nosplash");
  preferences.set("client", "");
  WritePreferences(state, preferences);
  EXPECT_EQ(FileBytes(dir / PreferencesFileName), "editor=krita  --nosplash\r\nlater=kept as it is\r\n");
  EXPECT_EQ(EditorCommand(ReadPreferences(state)), (std::vector<std::string>{"krita", "--nosplash"}));
  EXPECT_EQ(FileBytes(dir / SettingsFileName), settings);
}

} // namespace
} // namespace vendrimoor
