#include "app/StartUp.h"
#include "support/TempDir.h"
#include "ui/Preview.h"
#include "ui/controls/Conversions.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vendrimoor {

using test::PutFile;
using test::TempDir;
using test::Tga;

// The preview dialog under a real window manager (openbox on Xvfb), which frames a window
// only after it has appeared.
class PreviewFrameTest : public QObject {
  Q_OBJECT

  QProcess windowManager;
  QTemporaryDir startup;

private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on xcb under Xvfb");
    // Openbox drops a window mapped while it is still starting up, so the test waits for the
    // command it runs once it manages windows.
    const QString ready = QDir(startup.path()).filePath(QStringLiteral("ready"));
    windowManager.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                         QStringLiteral("touch '%1'").arg(ready)});
    QVERIFY2(windowManager.waitForStarted(), "openbox is installed by scripts/setup");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ready), 60000);
  }

  void cleanupTestCase() {
    windowManager.terminate();
    windowManager.waitForFinished();
  }

  // 64 by 64 pixels give an outer size of 1440 by 1970 twips, frame and title bar included.
  void theOuterSizeFitsOnceTheFrameIsKnown() {
    TempDir dir;
    PutFile(dir / "small.tga", Tga(64, 64));
    WizardState state;
    StartUp(state, dir.path());
    state.PreviewPath = (dir / "small.tga").string();
    Preview dialog(state);
    QCOMPARE(dialog.load(), QString());
    // On a busy machine openbox can take seconds to map and frame a window, and now and then
    // the window is not mapped, or Qt keeps the frame it read before openbox framed it and no
    // later event brings the new one: showing the window again maps it and reads the frame anew.
    bool framed = false;
    for (int attempt = 0; attempt < 3 && !framed; ++attempt) {
      dialog.hide();
      dialog.show();
      framed = QTest::qWaitForWindowExposed(&dialog, 20000) && QTest::qWaitFor([&] { return dialog.frameGeometry().size() != dialog.geometry().size(); },
                               10000);
    }
    QVERIFY(framed);
    const QSize expected(TwipsToPixels(1440), TwipsToPixels(1970));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.frameGeometry().size(), expected, 60000);
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::PreviewFrameTest)
#include "PreviewFrameTest.moc"
