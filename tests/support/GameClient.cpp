/*
 * Drives the real game client for picture tests. RunGameClient writes a config script into
 * home/baseoa, starts the client under an X server with a time limit, collects its merged output,
 * and looks for the screenshot the script asks for. ReadScreenshot then decodes that TGA file into
 * top-down RGB rows. GameClientInstalled checks the files a run depends on, so tests can skip when
 * they are absent. The view's fields reach both the command line (window size) and the script
 * (model, camera, map, team, timing).
 */
#include "support/GameClient.h"

#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace vendrimoor::test {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

const fs::path ClientPath = "/usr/lib/ioquake3/ioquake3";
const fs::path GameDir = "/usr/lib/openarena";
const fs::path XvfbExec = VENDRIMOOR_XVFB_EXEC;

QString Native(const fs::path& path) {
  return QString::fromStdString(path.string());
}

QString Number(int value) {
  return QString::number(value);
}

} // namespace

bool GameClientInstalled() {
  std::error_code ec;
  // All three checks share ec, so a missing or unreadable path gives false instead of throwing.
  return fs::is_regular_file(ClientPath, ec) && fs::is_regular_file("/usr/bin/Xvfb", ec) &&
         fs::exists(GameDir / "baseoa" / "pak0.pk3", ec);
}

// With Team empty the script sets g_gametype 0. Otherwise it sets g_gametype 3 and joins the team
// 20 frames after devmap. In both cases the WaitFrames wait, Commands and the optional
// SettleFrames wait follow.
ClientRun RunGameClient(const fs::path& home, const ClientView& view, seconds limit) {
  ClientRun run;
  // The engine keeps at most 32 "+" commands of its command line; the rest goes into a
  // config file. The screenshot is taken once the map has run for a while, then it quits.
  const std::string config = "set model \"" + view.PlayerModel + "\"\n"
                             "set headmodel \"" + view.PlayerModel + "\"\n"
                             "set team_model \"" + view.PlayerModel + "\"\n"
                             "set team_headmodel \"" + view.PlayerModel + "\"\n"
                             "set cg_thirdperson 1\n"
                             "set cg_thirdPersonAngle " + std::to_string(view.ThirdPersonAngle) + "\n"
                             "set cg_thirdPersonRange " + std::to_string(view.ThirdPersonRange) + "\n"
                             "set cg_draw2D 0\n"
                             "set cg_drawGun 0\n"
                             "set cl_noprint 1\n"
                             "set cg_drawFriend 0\n" +
                             (view.Team.empty() ? std::string("set g_gametype 0\n")
                                                : "set g_gametype 3\n") +
                             "devmap " + view.Map + "\n" +
                             (view.Team.empty() ? std::string() : "wait 20\nteam " + view.Team + "\n") +
                             "wait " + std::to_string(view.WaitFrames) + "\n" +
                             view.Commands +
                             (view.SettleFrames > 0
                                  ? "wait " + std::to_string(view.SettleFrames) + "\n"
                                  : std::string()) +
                             "screenshot vendrimoor\n"
                             "wait 5\n"
                             "quit\n";
  // Written below home/baseoa, the game directory under fs_homepath, where the final +exec of the
  // arguments looks for it.
  PutFile(home / "baseoa" / "vendrimoor.cfg", config);

  // The client runs on an X server of its own, and timeout stops the client itself, so that
  // the server goes down with it.
  const QStringList arguments = {
    "-s", "-screen 0 " + Number(view.Width * 2) + "x" + Number(view.Height * 2) + "x24",
    "timeout", "-k", "5", QString::number(limit.count()), Native(ClientPath),
    "+set", "com_basegame", "baseoa",
    "+set", "fs_basepath", Native(GameDir),
    "+set", "fs_homepath", Native(home),
    "+set", "com_legacyprotocol", "71",
    "+set", "com_protocol", "71",
    "+set", "net_enabled", "0",
    "+set", "s_initsound", "0",
    "+set", "cl_renderer", "opengl1",
    "+set", "r_mode", "-1",
    "+set", "r_customwidth", Number(view.Width),
    "+set", "r_customheight", Number(view.Height),
    "+set", "r_fullscreen", "0",
    "+set", "sv_pure", "0",
    "+set", "cl_motd", "0",
    "+set", "developer", "1",
    "+exec", "vendrimoor.cfg",
  };

  QProcess client;
  auto environment = QProcessEnvironment::systemEnvironment();
  // HOME points into the test's directory, so files the client keeps below HOME stay with the
  // test.
  environment.insert("HOME", Native(home));
  // Makes Mesa render in software, so no graphics hardware is needed.
  environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
  client.setProcessEnvironment(environment);
  client.setWorkingDirectory(Native(home));
  // Standard error is merged in, so Output holds both streams in the order they arrived.
  client.setProcessChannelMode(QProcess::MergedChannels);
  // The screen is twice the window in each direction: 640x480x24 for the default 320x240. timeout
  // sends the client TERM after limit seconds and KILL 5 seconds later.
  client.start(Native(XvfbExec), arguments);
  if (!client.waitForStarted(10000)) {
    run.Output = "cannot start " + XvfbExec.string() + ": " + client.errorString().toStdString();
    return run;
  }
  // Fifteen seconds past limit leaves room for timeout's TERM, its 5-second KILL and the X
  // server's shutdown before this side kills the process.
  const auto deadline = steady_clock::now() + limit + seconds(15);
  while (client.state() != QProcess::NotRunning && steady_clock::now() < deadline) {
    // Polls in one-second steps and drains the output each time, so a long run's output is
    // gathered as it comes.
    client.waitForFinished(1000);
    run.Output += client.readAll().toStdString();
  }
  // When the process is still running at the deadline it is killed, so Ended stays false and
  // ExitCode stays -1. Exit status and code are read only when it finished before the deadline.
  if (client.state() != QProcess::NotRunning) {
    client.kill();
    client.waitForFinished(10000);
  } else {
    run.Ended = client.exitStatus() == QProcess::NormalExit;
    run.ExitCode = client.exitCode();
  }
  // Takes whatever arrived between the last poll and the end.
  run.Output += client.readAll().toStdString();

  // The file the script's screenshot command is expected to leave: screenshots/ below the game
  // directory under fs_homepath.
  const fs::path screenshot = home / "baseoa" / "screenshots" / "vendrimoor.tga";
  std::error_code ec;
  if (fs::is_regular_file(screenshot, ec)) {
    run.Screenshot = screenshot;
  }
  return run;
}

Screenshot ReadScreenshot(const fs::path& path) {
  const std::string bytes = FileBytes(path);
  Screenshot shot;
  // Image type 2 at byte 2 is uncompressed true colour, and byte 16 is the bits per pixel. Any
  // other value, or fewer than the 18 header bytes, gives an empty Screenshot.
  if (bytes.size() < 18 || bytes[2] != 2 || bytes[16] != 24) {
    return shot;
  }
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  // Width and height are little-endian 16-bit values at bytes 12 and 14.
  const int width = byte(12) | (byte(13) << 8);
  const int height = byte(14) | (byte(15) << 8);
  // Pixel data follows the 18-byte header and an image ID whose length is byte 0. A 320x240 image
  // with no ID needs 18 + 230400 bytes.
  const std::size_t start = 18 + byte(0);
  const std::size_t size = std::size_t(width) * height * 3;
  if (bytes.size() < start + size) {
    return shot;
  }
  // Bit 0x20 of the descriptor byte marks the first stored row as the top. Otherwise the rows are
  // stored bottom up and are read in reverse, so Rgb starts with the top row either way.
  const bool topDown = (byte(17) & 0x20) != 0;
  shot.Width = width;
  shot.Height = height;
  shot.Rgb.resize(size);
  for (int y = 0; y < height; ++y) {
    const std::size_t from = start + std::size_t(topDown ? y : height - 1 - y) * width * 3;
    for (int x = 0; x < width; ++x) {
      const std::size_t at = from + std::size_t(x) * 3;
      const std::size_t to = (std::size_t(y) * width + x) * 3;
      // The file stores each pixel as B, G, R; these three lines put it into R, G, B order.
      shot.Rgb[to] = bytes[at + 2];
      shot.Rgb[to + 1] = bytes[at + 1];
      shot.Rgb[to + 2] = bytes[at];
    }
  }
  return shot;
}

} // namespace vendrimoor::test
