#include "state/WizardState.h"
#include "bot/BotFiles.h"
#include "bot/BotProfile.h"
#include "support/GameEngine.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <sstream>
#include <string>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The engine's lines that mention the bot, for the failure message and the test log.
std::string LinesAbout(const std::string& output, const std::string& name) {
  std::istringstream in(output);
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    if (Contains(line, name)) {
      found += line + "\n";
    }
  }
  return found;
}

TEST(BotEngineTest, theGameLoadsTheWrittenBotAndLetsItEnter) {
  // scripts/setup installs the engine, so its absence is a broken setup, not a skip.
  ASSERT_TRUE(test::GameEngineInstalled())
      << "the game engine (ioquake3-server, openarena-server) is not installed";
  const char* dist = std::getenv("VENDRIMOOR_DIST_DIR");
  ASSERT_NE(dist, nullptr) << "VENDRIMOOR_DIST_DIR is not set";
  ASSERT_TRUE(fs::is_regular_file(fs::path(dist) / "aifiles" / "default_i.c"));
  ASSERT_TRUE(fs::is_regular_file(fs::path(dist) / "aifiles" / "default_t.c"));

  test::TempDir home;
  WizardState state;
  state.BaseDir = (home / "baseoa").string();
  state.StartDir = dist;
  state.ModelName = "sarge";
  state.SkinName = "Redtail";
  fs::create_directories(state.BaseDir);
  WriteBotFiles(state, MakeBotProfile("male", 3, {57, 15, 35, 94, 5, 25, 65, 85, 100, 0},
                                      {20, 45, 60, 30, 100, 85, 70, 50, 0}));

  const auto run = test::RunGameEngine(home.path(), "Redtail");
  const std::string& out = run.output;
  const std::string about = LinesAbout(out, "bots/Redtail") + LinesAbout(out, "Redtail^7");
  std::cout << "The engine about the bot:\n" << about;

  EXPECT_TRUE(Contains(out, "loaded skill 4 from bots/Redtail_c.c")) << out;
  EXPECT_TRUE(Contains(out, "loaded bots/Redtail_i.c")) << out;
  EXPECT_TRUE(Contains(out, "loaded bots/Redtail_w.c")) << out;
  EXPECT_TRUE(Contains(out, "loaded redtail from bots/Redtail_t.c")) << out;
  EXPECT_TRUE(run.botEntered) << out;

  // A broken file shows as an error or warning naming it, or one of the game's files it
  // includes.
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool error = Contains(lower, "error") || Contains(lower, "warning") ||
                       Contains(lower, "couldn't") || Contains(lower, "counldn't") ||
                       Contains(lower, "fatal");
    bool aboutBotFiles = false;
    for (const char* name : {"redtail", "bots/", "inv.h", "chars.h", "teamplay.h", "fw_items.c",
                             "fw_weap.c", "fuzi.c", "fuzw.c"}) {
      aboutBotFiles = aboutBotFiles || Contains(lower, name);
    }
    EXPECT_FALSE(error && aboutBotFiles) << line;
  }
}

// The wizard makes no bot of a skin whose name holds a blank (CanNameBot); the game shows
// why: it reads the bot's name only up to the blank and finds no such bot.
TEST(BotEngineTest, aNameWithABlankNamesNoBotAndOnlySuchNamesAreRefused) {
  ASSERT_TRUE(test::GameEngineInstalled())
      << "the game engine (ioquake3-server, openarena-server) is not installed";
  const char* dist = std::getenv("VENDRIMOOR_DIST_DIR");
  ASSERT_NE(dist, nullptr) << "VENDRIMOOR_DIST_DIR is not set";

  for (const std::string name : {"Rust & Bone", "Rust&Bone-2"}) {
    test::TempDir home;
    WizardState state;
    state.BaseDir = (home / "baseoa").string();
    state.StartDir = dist;
    state.ModelName = "sarge";
    state.SkinName = name;
    fs::create_directories(state.BaseDir);
    WriteBotFiles(state, MakeBotProfile("male", 3, {57, 15, 35, 94, 5, 25, 65, 85, 100, 0},
                                        {20, 45, 60, 30, 100, 85, 70, 50, 0}));

    const auto run = test::RunGameEngine(home.path(), name);
    EXPECT_EQ(run.botEntered, CanNameBot(name)) << name << "\n" << run.output;
    EXPECT_EQ(run.botUndefined, !CanNameBot(name)) << name << "\n" << run.output;
  }
}

} // namespace
} // namespace vendrimoor
