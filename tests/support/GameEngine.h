#pragma once

// The real game engine for acceptance tests: Debian's ioquake3 dedicated server with the
// free OpenArena game code and data.

#include <chrono>
#include <filesystem>
#include <string>

namespace vendrimoor::test {

// True when the dedicated server /usr/lib/ioquake3/ioq3ded and the OpenArena game code
// (/usr/lib/openarena-server/baseoa) are installed.
bool GameEngineInstalled();

struct EngineRun {
  std::string output;      // everything the engine printed, standard output and error
  bool botEntered = false; // "<botName>^7 entered the game" was printed
  bool botUndefined = false; // "Bot '<botName>' not defined" was printed: the game knows no such bot
};

// Runs the dedicated server with `home` as fs_homepath (game files in home/baseoa),
// net_enabled 0, map oa_dm1, adds the bot `botName`, and stops the server as soon as
// "<botName>^7 entered the game" or "Bot '<botName>' not defined" has been printed or
// `limit` has passed. Returns everything the engine printed.
EngineRun RunGameEngine(const std::filesystem::path& home, const std::string& botName,
                        std::chrono::seconds limit = std::chrono::seconds(90));

} // namespace vendrimoor::test
