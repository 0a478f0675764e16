#include "support/GameClient.h"

#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace vendrimoor::test {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

const fs::path ClientPath = "/usr/lib/ioquake3/ioquake3";
const fs::path InstallBase = "/usr/lib/openarena";

QString Native(const fs::path& path) {
  return QString::fromStdString(path.string());
}

} // namespace

bool GameClientInstalled() {
  std::error_code ec;
  return fs::is_regular_file(ClientPath, ec) && fs::is_directory(InstallBase / "baseoa", ec) &&
         !QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty();
}

const fs::path& ClientInstallDir() {
  static const fs::path dir = InstallBase / "baseoa";
  return dir;
}

ClientRun RunGameClient(const fs::path& home, const std::string& config, int width, int height,
                        seconds limit) {
  ClientRun run;
  PutFile(home / "baseoa" / "picture.cfg", config);
  const QStringList arguments = {
    "-a", "-s", QStringLiteral("-screen 0 %1x%2x24").arg(width + 64).arg(height + 64),
    Native(ClientPath),
    "+set", "com_basegame", "baseoa",
    "+set", "fs_basepath", Native(InstallBase),
    "+set", "fs_homepath", Native(home),
    // OpenArena speaks the old protocol, as Debian's launcher sets it.
    "+set", "com_legacyprotocol", "71",
    "+set", "com_protocol", "71",
    "+set", "net_enabled", "0",
    "+set", "cl_renderer", "opengl1",
    "+set", "r_mode", "-1",
    "+set", "r_customwidth", QString::number(width),
    "+set", "r_customheight", QString::number(height),
    "+set", "r_fullscreen", "0",
    "+set", "s_initsound", "0",
    "+set", "com_introplayed", "1",
    // Loose files of the home directory count only on a server that is not pure.
    "+set", "sv_pure", "0",
    "+set", "developer", "1",
    "+exec", "picture.cfg",
  };
  QProcess client;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", Native(home));
  environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
  client.setProcessEnvironment(environment);
  client.setWorkingDirectory(Native(home));
  client.setProcessChannelMode(QProcess::MergedChannels);
  const auto start = steady_clock::now();
  client.start(QStringLiteral("xvfb-run"), arguments);
  if (!client.waitForStarted(10000)) {
    run.Output = "cannot start the client: " + client.errorString().toStdString();
    return run;
  }
  if (!client.waitForFinished(static_cast<int>(duration_cast<milliseconds>(limit).count()))) {
    client.kill();
    client.waitForFinished(5000);
  }
  run.Elapsed = duration_cast<milliseconds>(steady_clock::now() - start);
  run.Output = client.readAll().toStdString();
  const fs::path shot = home / "baseoa" / "screenshots" / "shot0000.tga";
  std::error_code ec;
  if (fs::is_regular_file(shot, ec)) {
    run.Screenshot = shot;
  }
  return run;
}

} // namespace vendrimoor::test
