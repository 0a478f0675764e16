#pragma once

// The real game client for picture tests: Debian's ioquake3 with the free OpenArena data,
// under xvfb-run with Mesa's software renderer, a window of fixed size, no sound and no
// network. It runs a config file and takes a screenshot.

#include <chrono>
#include <filesystem>
#include <string>

namespace vendrimoor::test {

// True when the client, the OpenArena game code and xvfb-run are installed.
bool GameClientInstalled();

// The install's game directory the client reads (archives of the OpenArena data).
const std::filesystem::path& ClientInstallDir();

struct ClientRun {
  std::string Output;                 // everything the client printed
  std::filesystem::path Screenshot;   // the first screenshot it took, empty when none
  std::chrono::milliseconds Elapsed{0};
};

// Writes config as home/baseoa/<name>.cfg and runs the client with home as fs_homepath and
// a width x height window, executing the config; it should end with "screenshot" and
// "quit". The run is stopped after limit.
ClientRun RunGameClient(const std::filesystem::path& home, const std::string& config, int width,
                        int height, std::chrono::seconds limit = std::chrono::seconds(60));

} // namespace vendrimoor::test
