/*
 * Runs the real dedicated server against a test's home directory and watches its output for one
 * bot joining. RunGameEngine starts the server with a map and an addbot command and reads the
 * merged output until the join line or the undefined-bot line appears, or limit runs out. It then
 * stops the server and reports which lines appeared. GameEngineInstalled lets tests skip when the
 * server or the game code is absent.
 */
#include "support/GameEngine.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace vendrimoor::test {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

const fs::path EnginePath = "/usr/lib/ioquake3/ioq3ded";
const fs::path GameCodeDir = "/usr/lib/openarena-server";

QString Native(const fs::path& path) {
  return QString::fromStdString(path.string());
}

void Take(QProcess& engine, std::string& output) {
  output += engine.readAll().toStdString();
}

} // namespace

bool GameEngineInstalled() {
  std::error_code ec;
  return fs::is_regular_file(EnginePath, ec) &&
         fs::is_directory(GameCodeDir / "baseoa", ec) &&
         (fs::exists(GameCodeDir / "baseoa" / "qagamex86_64.so", ec) ||
          fs::exists(GameCodeDir / "baseoa" / "pak0.pk3", ec));
}

EngineRun RunGameEngine(const fs::path& home, const std::string& botName, seconds limit) {
  EngineRun run;
  // Everything the engine writes goes below home; no socket is opened, so several runs
  // can go at the same time.
  const QStringList arguments = {
    "+set", "com_basegame", "baseoa",
    "+set", "fs_basepath", Native(GameCodeDir),
    "+set", "fs_homepath", Native(home),
    "+set", "sv_master1", "",
    "+set", "sv_master2", "",
    "+set", "sv_master3", "",
    "+set", "net_enabled", "0",
    "+set", "dedicated", "1",
    "+set", "bot_enable", "1",
    "+set", "developer", "1",
    "+map", "oa_dm1",
    "+addbot", QString::fromStdString(botName),
  };

  QProcess engine;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", Native(home));
  engine.setProcessEnvironment(environment);
  engine.setWorkingDirectory(Native(home));
  engine.setProcessChannelMode(QProcess::MergedChannels);
  // Empty sv_master1 to sv_master3 and net_enabled 0 in the arguments keep the server off the
  // network.
  engine.start(Native(EnginePath), arguments);
  if (!engine.waitForStarted(10000)) {
    run.output = "cannot start " + EnginePath.string() + ": " + engine.errorString().toStdString();
    return run;
  }

  const std::string entered = botName + "^7 entered the game";
  const std::string undefined = "Bot '" + botName + "' not defined";
  const auto deadline = steady_clock::now() + limit;
  while (engine.state() != QProcess::NotRunning) {
    // Each wait is capped by the time left and by one second, so the deadline is checked at least
    // once a second even when nothing is printed.
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left <= milliseconds::zero()) {
      break;
    }
    // waitForReadyRead also returns false once the process has ended; the loop condition then ends
    // the loop.
    if (engine.waitForReadyRead(static_cast<int>(std::min<milliseconds::rep>(left.count(), 1000)))) {
      Take(engine, run.output);
      // Searches all the output gathered so far, so a marker split across two reads is still
      // found.
      if (run.output.find(entered) != std::string::npos ||
          run.output.find(undefined) != std::string::npos) {
        break;
      }
    }
  }

  if (engine.state() != QProcess::NotRunning) {
    // TERM first, with ten seconds to exit, then KILL.
    engine.terminate();
    if (!engine.waitForFinished(10000)) {
      engine.kill();
      engine.waitForFinished(10000);
    }
  }
  // Drains what was printed between the last read and the exit, so the flags below see all of it.
  Take(engine, run.output);
  run.botEntered = run.output.find(entered) != std::string::npos;
  run.botUndefined = run.output.find(undefined) != std::string::npos;
  return run;
}

} // namespace vendrimoor::test
