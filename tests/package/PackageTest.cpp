// The Debian package, as a user gets it: extracted into a scratch root (dpkg-deb -x), its
// files where the desktop and man look for them, every program's --version, and the
// installed wizard's first Setup walked by keyboard on this test's X server (xvfb-exec)
// with a scratch HOME: the settings land in HOME's configuration folder and nothing is
// written under the extracted prefix.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::TempDir;

constexpr const char* AppId = "io.github.vendrimoor.Vendrimoor";
const char* const Programs[] = {"vendrimoor", "wzzip", "vendrimoor-check", "vendrimoor-describe",
                                "vendrimoor-render"};

// Qt's process calls take QString, so filesystem paths pass through their native string form.
QString Text(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// Outcome of one child process; status stays -1 when the program crashed, timed out or never
// started, so no such run can pass a check for 0.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a program to its end (at most a minute) from an argument list.
Finished RunToEnd(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  Finished result;
  // waitForFinished also returns false at once when the program could not be started, for example
  // when it is not installed; kill and the second wait make sure no child outlives the call, and
  // the error string tells which case it was.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    result.err = "did not finish: " + process.errorString().toStdString();
    return result;
  }
  // exitCode is only meaningful after a normal exit, so a crash is folded into -1.
  result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = process.readAllStandardOutput().toStdString();
  result.err = process.readAllStandardError().toStdString();
  return result;
}

// Every file and directory below root, with each file's size and time of change: what a
// run would have written there.
std::map<std::string, std::string> Tree(const fs::path& root) {
  // Keys are paths relative to root in sorted order, so two snapshots compare equal only when no
  // entry was added, removed, resized or given a new time of change.
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Directories carry no size, only their marker and time, so a file created inside one changes
    // its parent's entry as well as adding its own.
    std::string what = entry.is_directory() ? "dir" : std::to_string(entry.file_size());
    what += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
    tree[fs::relative(entry.path(), root).string()] = what;
  }
  return tree;
}

class PackageTest : public testing::Test {
protected:
  // The package is extracted once into one root shared by every test of the suite, which is why
  // tests compare that root's Tree before and after instead of writing into it.
  static void SetUpTestSuite() {
    root_ = new TempDir;
    const auto extracted = RunToEnd(QStringLiteral("dpkg-deb"),
                               {QStringLiteral("-x"), QStringLiteral(PACKAGE_FILE), Text(root_->path())});
    // A failed extraction reports the package path and dpkg-deb's error output.
    ASSERT_EQ(extracted.status, 0) << PACKAGE_FILE << ": " << extracted.err;
  }
  static void TearDownTestSuite() {
    // Deletes the root made in SetUpTestSuite; the pointer is reset so nothing later can reach the
    // deleted object.
    delete root_;
    root_ = nullptr;
  }
  static fs::path Usr() { return root_->path() / "usr"; }

  static TempDir* root_;
};

TempDir* PackageTest::root_ = nullptr;

TEST_F(PackageTest, laysOutTheProgramsTheirDataAndTheDesktopsFiles) {
  const fs::path usr = Usr();
  for (const char* program : Programs) {
    EXPECT_TRUE(fs::is_regular_file(usr / "bin" / program)) << program;
    EXPECT_TRUE(fs::is_regular_file(usr / "share/man/man1" / (std::string(program) + ".1.gz")))
        << program;
  }
  // The shipped data as it is in the source tree.
  for (const char* folder : {"cfgfiles", "aifiles"}) {
    // Every shipped file of both source data folders must be installed byte for byte under
    // share/vendrimoor; only entries found in the source are checked, so extra installed files do
    // not fail this.
    for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / "data" / folder)) {
      // Names starting with a dot are skipped and need not be installed.
      if (entry.path().filename().string().starts_with(".")) {
        continue;
      }
      EXPECT_EQ(FileBytes(usr / "share/vendrimoor" / folder / entry.path().filename()),
                FileBytes(entry.path()))
          << entry.path();
    }
  }
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
    EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor" / size / "apps/vendrimoor.png"))
        << size;
  }
  EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor/scalable/apps/vendrimoor.svg"));
  EXPECT_TRUE(fs::is_regular_file(usr / "share/doc/vendrimoor/copyright"));

  const auto desktop = usr / "share/applications" / (std::string(AppId) + ".desktop");
  // The external validator's exit status decides; its output is printed only on failure.
  const auto checked = RunToEnd(QStringLiteral("desktop-file-validate"), {Text(desktop)});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  const auto metainfo = usr / "share/metainfo" / (std::string(AppId) + ".metainfo.xml");
  // --no-net keeps validation from reaching the network, so the result does not depend on it.
  const auto validated =
      RunToEnd(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                           Text(metainfo)});
  EXPECT_EQ(validated.status, 0) << validated.out << validated.err;

  // -f prints only the named control field, here the Depends line.
  const auto depends = RunToEnd(QStringLiteral("dpkg-deb"),
                           {QStringLiteral("-f"), QStringLiteral(PACKAGE_FILE), QStringLiteral("Depends")});
  // A substring search, so each library passes whatever version constraint or alternative
  // surrounds it.
  for (const char* library : {"libqt6widgets6", "libqt6openglwidgets6", "libzip4", "libjpeg62-turbo"}) {
    EXPECT_NE(depends.out.find(library), std::string::npos) << depends.out;
  }
}

TEST_F(PackageTest, everyProgramTellsItsVersionAndTheWizardItsUsageWithoutADisplay) {
  // Without DISPLAY and QT_QPA_PLATFORM no display can be opened, so these runs show that
  // --version and --help are answered before any window system is needed.
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  for (const char* program : Programs) {
    const auto version = RunToEnd(Text(Usr() / "bin" / program), {QStringLiteral("--version")}, environment);
    EXPECT_EQ(version.status, 0) << program << ": " << version.err;
    // The output must be exactly the program's name, a space, the package version and one newline.
    EXPECT_EQ(version.out, std::string(program) + " " + PACKAGE_VERSION + "\n");
  }
  const auto help = RunToEnd(Text(Usr() / "bin/vendrimoor"), {QStringLiteral("--help")}, environment);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_TRUE(help.out.starts_with("usage: vendrimoor")) << help.out;
}

TEST_F(PackageTest, describeWritesIntoTheUsersDataFolderAndNothingUnderThePrefix) {
  TempDir scratch;
  const fs::path model = scratch / "game/baseq3/models/players/cube";
  // Three skin files for a model named cube, each one line ending in CRLF, give describe something
  // to read.
  for (const char* part : {"head", "upper", "lower"}) {
    test::PutFile(model / (std::string(part) + "_default.skin"),
                  "h_" + std::string(part) + ",models/players/cube/" + part + ".tga\r\n");
  }
  const auto before = Tree(root_->path());
  auto environment = QProcessEnvironment::systemEnvironment();
  // HOME points at a folder that is never created; the checks below show describe writes only
  // under XDG_DATA_HOME and does not make HOME.
  environment.insert(QStringLiteral("HOME"), Text(scratch / "home"));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), Text(scratch / "data"));
  const auto described =
      RunToEnd(Text(Usr() / "bin/vendrimoor-describe"), {Text(scratch / "game/baseq3")}, environment);
  EXPECT_EQ(described.status, 0) << described.err;
  // The description lands in XDG_DATA_HOME's vendrimoor/cfgfiles, named after the model.
  EXPECT_TRUE(fs::is_regular_file(scratch / "data/vendrimoor/cfgfiles/cube.cfg")) << described.out;
  EXPECT_FALSE(fs::exists(scratch / "home"));
  EXPECT_EQ(Tree(root_->path()), before);
}

// xdotool with its arguments; true when it succeeded.
bool Xdotool(const QStringList& arguments) {
  // A failed search, a refused key or a missing xdotool all give false, since RunToEnd then leaves
  // a non-zero status.
  const auto done = RunToEnd(QStringLiteral("xdotool"), arguments);
  return done.status == 0;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
  // The condition is always tried once before the limit is checked, then every 100 ms; one true at
  // the first try returns at once without sleeping.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

TEST_F(PackageTest, firstSetupKeepsTheSettingsInTheUsersConfigurationFolder) {
  // Fails at once without a display rather than timing out in the searches below.
  ASSERT_FALSE(qgetenv("DISPLAY").isEmpty()) << "runs on an X server of its own (xvfb-exec)";
  TempDir scratch;
  const fs::path home = scratch / "home";
  // The user's own Quake 3 directory, where Setup's game list opens at the first start.
  const fs::path game = home / ".q3a" / "baseq3";
  fs::create_directories(game / "models" / "players" / "sarge");
  // Only the extracted root is snapshotted; the scratch home is free to change.
  const auto before = Tree(root_->path());

  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), Text(home));
  // With both XDG variables removed, configuration falls back to HOME/.config, which the expected
  // settings path relies on.
  environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
  environment.remove(QStringLiteral("XDG_DATA_HOME"));
  // Forces Qt's X11 platform plugin so the windows appear on the X server that xdotool searches.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess wizard;
  wizard.setProcessEnvironment(environment);
  // The check at the end shows the settings are not written into this working directory.
  wizard.setWorkingDirectory(Text(game));
  wizard.start(Text(Usr() / "bin/vendrimoor"), {});
  ASSERT_TRUE(wizard.waitForStarted(10000));
  // Kills the wizard and waits for it; each way out after the start calls it before FAIL or ASSERT
  // can return early.
  const auto stop = [&] {
    wizard.kill();
    wizard.waitForFinished(10000);
  };

  // The first window is Setup: focused, its first control (the game's drive list) has the
  // focus; Tab walks to the name, e-mail and web address; Enter in a text box presses OK.
  const QString pid = QString::number(wizard.processId());
  QString window;
  const bool shown = WaitFor(
      [&] {
        const auto found = RunToEnd(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--pid"), pid, QStringLiteral("--name"),
                                QStringLiteral("^Setup$")});
        // xdotool prints one window id per line; the first is used, and empty output means no
        // match yet.
        window = QString::fromStdString(found.out).trimmed().section(QLatin1Char('\n'), 0, 0);
        return !window.isEmpty();
      },
      std::chrono::seconds(30));
  if (!shown) {
    // The wizard is stopped before FAIL returns, and its stderr is shown to explain the missing
    // window.
    stop();
    FAIL() << "no Setup window: " << wizard.readAllStandardError().toStdString();
  }
  const fs::path settings = home / ".config" / "vendrimoor" / "pelvo.cfg";
  EXPECT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
  // The 50 ms delay gives the window time to move focus on each of the four Tabs.
  EXPECT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                       QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                       QStringLiteral("Tab")}));
  for (const char* key : {"A Painter", "Tab", "painter@example.org", "Tab", "example.org/skins",
                          "Return"}) {
    const QString text = QString::fromUtf8(key);
    // Only Tab and Return go as key presses; the other entries are typed character by character.
    const bool isKey = text == QLatin1String("Tab") || text == QLatin1String("Return");
    EXPECT_TRUE(Xdotool({isKey ? QStringLiteral("key") : QStringLiteral("type"),
                         QStringLiteral("--delay"), QStringLiteral("20"), text}));
  }
  // The settings file appears only after OK is handled, so it is polled for up to 20 seconds.
  const bool written = WaitFor([&] { return fs::exists(settings); }, std::chrono::seconds(20));
  // Model selection follows once the settings are written.
  const bool modelSelection = WaitFor(
      [&] {
        // Status 0 means a visible window of this process has Model in its title; unlike the Setup
        // search, the name is not anchored.
        return RunToEnd(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--pid"), pid, QStringLiteral("--name"),
                                               QStringLiteral("Model")})
                   .status == 0;
      },
      std::chrono::seconds(20));
  // Stopped before the assertions so a failing ASSERT never leaves the wizard running.
  stop();

  ASSERT_TRUE(written) << settings;
  EXPECT_TRUE(modelSelection);
  // Setup's archiver directory is the installed programs' folder.
  EXPECT_EQ(FileBytes(settings), "\"" + game.string() + "\"\r\n\"" + (Usr() / "bin").string() +
                                     "\"\r\n\"A Painter\"\r\n\"painter@example.org\"\r\n"
                                     "\"example.org/skins\"\r\n");
  EXPECT_FALSE(fs::exists(game / "pelvo.cfg"));
  EXPECT_EQ(Tree(root_->path()), before);
}

} // namespace
} // namespace vendrimoor
