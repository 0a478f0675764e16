/*
 * Checks that StartUp resets the wizard's lists and names and records the start directory, that
 * the first window depends on a settings file there, how paths resolve against it, how NumberText
 * writes numbers, and that the running wizard program ignores the file-size signal. The last test
 * reads the kernel's signal mask of the live process.
 */
#include "state/NumberText.h"
#include "app/StartUp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace vendrimoor {
namespace {

using test::PutFile;
using test::TempDir;

TEST(StartUp, marksEveryListFreeAndRecordsTheStartDirectory) {
  WizardState state;
  state.ModelName = "sarge";
  state.SkinName = "rust";
  state.ShaderCount = 3;
  StartUp(state, "/games/wizard");

  for (int i = 0; i < TableSize; ++i) {
    EXPECT_EQ(state.SlotCodes[i], "##") << i;
    EXPECT_EQ(state.ShaderFiles[i], "##") << i;
    EXPECT_EQ(state.PartCodes[i], "") << i;
  }
  EXPECT_EQ(state.StartDir, "/games/wizard");
  EXPECT_EQ(state.ModelName, "");
  EXPECT_EQ(state.SkinName, "");
  EXPECT_EQ(state.ShaderCount, 0);
  EXPECT_EQ(state.SlotIndex, 0);
}

TEST(StartUp, opensSetupFirstOnlyWithoutASettingsFile) {
  TempDir dir;
  WizardState state;
  StartUp(state, dir.path());
  EXPECT_EQ(ChooseFirstWindow(state), FirstWindow::Setup);

  // The same state gives a different answer once the file exists, so ChooseFirstWindow looks for
  // the settings file in the start directory each time it is called.
  PutFile(dir / "pelvo.cfg", "\"\"\r\n");
  EXPECT_EQ(ChooseFirstWindow(state), FirstWindow::ModelSelection);
}

TEST(StartUp, resolvesRelativePathsAgainstTheStartDirectory) {
  WizardState state;
  StartUp(state, "/start");
  EXPECT_EQ(FromStartDir(state, "cfgfiles/sarge.cfg"), "/start/cfgfiles/sarge.cfg");
  // An absolute path comes back unchanged.
  EXPECT_EQ(FromStartDir(state, "/elsewhere/x.cfg"), "/elsewhere/x.cfg");
  state.BaseDir = "/q3/baseq3";
  state.ModelName = "sarge";
  EXPECT_EQ(ModelDirectory(state), "/q3/baseq3/models/players/sarge");
}

TEST(NumberText, putsABlankBeforeZeroAndPositiveNumbers) {
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(7), " 7");
  EXPECT_EQ(NumberText(100), " 100");
  EXPECT_EQ(NumberText(-3), "-3");
}

// The signals a running process ignores, from the kernel's view of it; 0 when it is gone.
unsigned long long IgnoredSignals(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("SigIgn:")) {
      // The field is a hexadecimal mask in which signal n is bit n-1; substr(7) drops the
      // "SigIgn:" label, and stoull skips the blanks before the digits.
      return std::stoull(line.substr(7), nullptr, 16);
    }
  }
  // This is also reached when the status file cannot be opened because the process has ended.
  return 0;
}

TEST(WizardProgram, ignoresTheFileSizeSignalSoAFailedWriteCleansUp) {
  TempDir dir;
  QProcess wizard;
  auto environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the wizard start without a display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  wizard.setProcessEnvironment(environment);
  wizard.setWorkingDirectory(QString::fromStdString(dir.path().string()));
  wizard.start(WIZARD_PROGRAM, {});
  ASSERT_TRUE(wizard.waitForStarted(10000));

  const unsigned long long bit = 1ull << (SIGXFSZ - 1);
  bool ignored = false;
  // This polls up to 200 times, 50 ms apart, for about ten seconds, and stops early once the bit
  // is set or the wizard has exited.
  for (int i = 0; i < 200 && !ignored && wizard.state() == QProcess::Running; ++i) {
    ignored = (IgnoredSignals(wizard.processId()) & bit) != 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  wizard.kill();
  wizard.waitForFinished(10000);
  EXPECT_TRUE(ignored);
}

} // namespace
} // namespace vendrimoor
