/*
 * Tests the name guards. PathInside joins a name to a directory and throws NameOutsideDirectory
 * when the name is absolute, holds a NUL or climbs out with "..". ForbiddenNameCharacter reports
 * the first character a file name may not hold, and CharacterText words it for messages. The last
 * test spoils one name at a time in a copy of a prepared state. It checks that each path-building
 * call throws before anything is written.
 */
#include "app/StartUp.h"
#include "bot/BotFiles.h"
#include "pack/Archiver.h"
#include "pack/IconReadme.h"
#include "skin/ModelDescription.h"
#include "skin/SkinWriter.h"
#include "state/SafeName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(PathInside, acceptsNamesThatStayInsideTheDirectory) {
  // An accepted name is joined as given, without normalising. "a/../b" stays inside, and "..x",
  // "x.." and "..." are plain names, not "..".
  const fs::path dir = "/game/models/players";
  const struct {
    std::string name;
    fs::path expected;
  } cases[] = {
      {"sarge", dir / "sarge"},
      {"sarge/blue", dir / "sarge/blue"},
      {"a/../b", dir / "a/../b"},
      {"..x", dir / "..x"},
      {"x..", dir / "x.."},
      {"...", dir / "..."},
      {"", dir / ""},
      {".", dir / "."},
#ifndef _WIN32
      {"..\\..\\x", dir / "..\\..\\x"}, // one plain file name where "\" is no separator
#endif
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathInside(dir, c.name), c.expected) << c.name;
  }
}

TEST(PathInside, refusesNamesThatLeaveTheDirectoryOrAreCutShort) {
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {"..", "\"..\""},
      {"../sarge", "\"..\""},
      {"a/../../sarge", "\"..\""},
      {"./../x", "\"..\""},
      {"/etc/passwd", "absolute"},
      {"head\0/../../x"s, "NUL"},
  };
  for (const auto& c : cases) {
    try {
      PathInside("/game/models/players", c.name);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const NameOutsideDirectory& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find("/game/models/players"), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
  }
}

TEST(ForbiddenNameCharacter, findsSeparatorsWildcardsAndControlCharacters) {
  const struct {
    std::string name;
    std::optional<char> expected;
  } cases[] = {
      {"head", std::nullopt},
      {" upper body #2 (blue).", std::nullopt},
      {"\xE9t\xE9", std::nullopt}, // 8-bit code page letters
      {"../x", '/'},
      {"a\\b", '\\'},
      {"all*", '*'},
      {"one?", '?'},
      {"cr\r", '\r'},
      {"tab\t", '\t'},
      {"nul\0x"s, '\0'},
      {"del\x7F", '\x7F'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ForbiddenNameCharacter(c.name), c.expected) << c.name;
  }
  EXPECT_EQ(CharacterText('*'), "\"*\"");
  // Control characters are shown as two upper-case hex digits.
  EXPECT_EQ(CharacterText('\r'), "a control character (0x0D)");
}

// Every path the core builds from a model, skin or part name is refused before anything is
// read or written when the name would lead out of its directory.
TEST(PathInside, guardsEveryPathBuiltFromAName) {
  test::TempDir dir;
  WizardState state;
  StartUp(state, dir / "wizard");
  state.BaseDir = (dir / "baseq3").string();
  state.ModelName = "sarge";
  state.SkinName = "rust";
  state.PartCodes[0] = "hd";
  state.PartNames[0] = "head";
  fs::create_directories(ModelDirectory(state));
  // The aifiles templates exist, so the bot-file case fails on its name rather than on a missing
  // template.
  test::PutFile(dir / "wizard/aifiles/default_i.c", "items\r\n");
  test::PutFile(dir / "wizard/aifiles/default_t.c", "chat\r\n");

  // Each case pairs a change to the state with the call that must refuse it. The description and
  // icon source cases pass the bad name to the call directly, so their change does nothing.
  const struct {
    const char* what;
    std::function<void(WizardState&)> spoil;
    std::function<void(const WizardState&)> build;
  } cases[] = {
      {"model directory", [](WizardState& s) { s.ModelName = "../../.."; },
       [](const WizardState& s) { ModelDirectory(s); }},
      {"description path", [](WizardState&) {},
       [](const WizardState&) { ModelConfigPathFor("../pelvo"); }},
      {"skin file", [](WizardState& s) { s.PartNames[0] = "../../../../head"; },
       [](const WizardState& s) { WriteSkin(s); }},
      {"icon", [](WizardState& s) { s.SkinName = "x/../../../../y"; },
       [](const WizardState& s) { IconPath(s); }},
      {"icon source", [](WizardState&) {},
       [&](const WizardState& s) { CopyIcon(s, ModelDirectory(s), "../../../../wizard/pelvo.cfg"); }},
      {"readme", [](WizardState& s) { s.SkinName = "x/../../../../y"; },
       [](const WizardState& s) { ReadmePath(s); }},
      {"bot files", [](WizardState& s) { s.SkinName = "x/../../../y"; },
       [](const WizardState& s) { WriteBotFiles(s, BotProfile{}); }},
      {"archive to add to", [](WizardState& s) { s.PackFileName = "../y.pk3"; },
       [](const WizardState& s) { ArchiverCommand(s, true); }},
  };
  for (const auto& c : cases) {
    // Each case spoils its own copy, so no case leaks into the next.
    WizardState spoilt = state;
    c.spoil(spoilt);
    EXPECT_THROW(c.build(spoilt), NameOutsideDirectory) << c.what;
  }
  // Nothing was written beside the game directory or into the wizard's own.
  EXPECT_FALSE(fs::exists(dir / "y.bot"));
  EXPECT_FALSE(fs::exists(dir / "head_rust.skin"));
  // The temporary directory must still hold only wizard and baseq3.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

} // namespace
} // namespace vendrimoor
