#include "app/StartUp.h"
#include "support/TempDir.h"
#include "ui/Preview.h"
#include "ui/controls/Conversions.h"
#include "UiTestSupport.h"

#include <QProcess>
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

private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on xcb under Xvfb");
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(windowManager.waitForStarted(), "openbox is installed by scripts/setup");
    // The window manager announces itself on the root window once it runs.
    const auto running = [] {
      QProcess xprop;
      xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
      xprop.waitForFinished();
      return xprop.readAllStandardOutput().contains("window id");
    };
    QTRY_VERIFY_WITH_TIMEOUT(running(), 60000);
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
    dialog.show();
    // Generous waits: on a busy machine openbox can take seconds to map and frame a window.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.frameGeometry().size() != dialog.geometry().size(), 60000);
    const QSize expected(TwipsToPixels(1440), TwipsToPixels(1970));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.frameGeometry().size(), expected, 60000);
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::PreviewFrameTest)
#include "PreviewFrameTest.moc"
