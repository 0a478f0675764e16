#pragma once

// The real game client for picture and skin tests: Debian's ioquake3 with the OpenArena
// data, on Mesa's software renderer under Xvfb. It starts a local map with the player
// model of the test, takes one screenshot and quits.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vendrimoor::test {

// True when the client /usr/lib/ioquake3/ioquake3, OpenArena's game code and data
// (/usr/lib/openarena/baseoa) and Xvfb are installed.
bool GameClientInstalled();

struct ClientView {
  std::string PlayerModel;       // "MODEL/SKIN", used for the model and the head
  std::string Map = "oa_dm1";
  int Width = 320;               // the window
  int Height = 240;
  int ThirdPersonAngle = 180;    // 180 shows the player from the front
  int ThirdPersonRange = 80;
  int WaitFrames = 50;           // frames between entering the map and the screenshot
  // Console commands run once the map has run WaitFrames frames, then SettleFrames more
  // before the screenshot: to place the player, say. None by default.
  std::string Commands;
  int SettleFrames = 0;
  // A team game (g_gametype 3, team deathmatch) with the player on this team ("red",
  // "blue"); empty for free for all.
  std::string Team;
};

struct ClientRun {
  std::string Output;       // everything the client printed (its console, developer 1)
  bool Ended = false;       // it ended by itself within the time limit
  int ExitCode = -1;        // when it ended
  std::optional<std::filesystem::path> Screenshot; // when it took one
};

// Runs the client with home as its fs_homepath (game files in home/baseoa), no network and
// no sound, sv_pure 0 so that loose files count, and the console kept off the picture.
// Stops it when limit has passed.
ClientRun RunGameClient(const std::filesystem::path& home, const ClientView& view,
                        std::chrono::seconds limit = std::chrono::seconds(90));

// The pixels of a screenshot the client wrote (an uncompressed 24-bit TGA), top row
// first, three bytes (R, G, B) each; empty when it cannot be read.
struct Screenshot {
  int Width = 0;
  int Height = 0;
  std::string Rgb;
};
Screenshot ReadScreenshot(const std::filesystem::path& path);

} // namespace vendrimoor::test
