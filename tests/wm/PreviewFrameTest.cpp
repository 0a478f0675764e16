#include "app/StartUp.h"
#include "support/TempDir.h"
#include "ui/Preview.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/OnScreen.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vendrimoor {

using test::PutFile;
using test::TempDir;
using test::Child;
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

  // A picture of 2048 by 2048 pixels on a screen of 1280 by 1024: shown scaled with the
  // scale in the title, the whole dialog on the screen, and OK below the picture, where a
  // click reaches it. + zooms in and the picture scrolls; - zooms back out.
  void aPictureLargerThanTheScreenIsShownScaledWithOkBelowIt() {
    TempDir dir;
    PutFile(dir / "huge.tga", Tga(2048, 2048));
    WizardState state;
    StartUp(state, dir.path());
    state.PreviewPath = (dir / "huge.tga").string();
    QWidget owner; // as Addimage, near the foot of the screen
    owner.setGeometry(100, 700, 400, 250);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, 20000));
    Preview dialog(state, &owner);
    QCOMPARE(dialog.load(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, 20000));
    // Framed by the window manager, as far as it frames it in time.
    static_cast<void>(QTest::qWaitFor(
        [&] { return dialog.frameGeometry().size() != dialog.geometry().size(); }, 10000));

    const QRect screen = dialog.screen()->availableGeometry();
    QCOMPARE(dialog.screen()->geometry().size(), QSize(1280, 1024));
    const int percent = dialog.scalePercent();
    QVERIFY2(percent > 0 && percent < 100, qPrintable(QString::number(percent)));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview Image File (shown at %1%)").arg(percent));
    auto* area = Child<QScrollArea>(&dialog, "imagearea");
    auto* ok = Child<QPushButton>(&dialog, "Command1");
    const QRect picture = area->geometry();
    QCOMPARE(picture.size(), QSize(2048 * percent / 100, 2048 * percent / 100));
    QVERIFY(!ok->geometry().intersects(picture));
    QVERIFY(ok->geometry().top() > picture.bottom());
    QVERIFY(dialog.rect().contains(ok->geometry()));
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains(dialog.frameGeometry()), 20000);

    // Zoomed in, the area keeps its place and scrolls; zoomed out, it fits again.
    QTest::keyClick(area, Qt::Key_Plus);
    QVERIFY(dialog.scalePercent() > percent);
    QCOMPARE(area->geometry(), picture);
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);
    QTest::keyClick(area, Qt::Key_Minus);
    QCOMPARE(dialog.scalePercent(), percent);

    // OK is reachable: a click on it closes the dialog.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
  }

  // A picture of 512 by 512 fits the screen at its natural size; OK goes below it.
  void okLeavesAPictureOfItsSizeUncovered() {
    TempDir dir;
    PutFile(dir / "big.tga", Tga(512, 512));
    WizardState state;
    StartUp(state, dir.path());
    state.PreviewPath = (dir / "big.tga").string();
    Preview dialog(state);
    QCOMPARE(dialog.load(), QString());
    QCOMPARE(dialog.scalePercent(), 100);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview Image File"));
    const QRect picture = Child<QLabel>(&dialog, "myimage")->geometry();
    QCOMPARE(picture.size(), QSize(512, 512));
    QVERIFY(!Child<QPushButton>(&dialog, "Command1")->geometry().intersects(picture));
    QVERIFY(QRect(QPoint(), dialog.outerSize()).contains(
        Child<QPushButton>(&dialog, "Command1")->geometry()));
  }

  // A window the system would place partly below the screen opens fully on it.
  void aWindowPlacedBelowTheScreenOpensOnIt() {
    KeepWindowsOnScreen();
    QWidget window;
    window.resize(480, 370);
    // Openbox now and then leaves a window unmapped, or Qt misses its frame: showing it again
    // maps it and reads the frame anew (as above).
    bool framed = false;
    for (int attempt = 0; attempt < 3 && !framed; ++attempt) {
      window.hide();
      window.move(200, 900);
      window.show();
      framed = QTest::qWaitForWindowExposed(&window, 20000) &&
               QTest::qWaitFor([&] { return window.frameGeometry().size() != window.geometry().size(); },
                               10000);
    }
    QVERIFY(framed);
    const QRect screen = window.screen()->availableGeometry();
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains(window.frameGeometry()), 20000);
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::PreviewFrameTest)
#include "PreviewFrameTest.moc"
