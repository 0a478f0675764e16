#include "app/StartUp.h"
#include "skin/ModelDescription.h"
#include "skin/SlotSequence.h"
#include "support/Faults.h"
#include "support/TempDir.h"
#include "support/TestPlayer.h"
#include "ui/Addimage.h"
#include "ui/Final.h"
#include "ui/ModelView.h"
#include "ui/ViewWarmUp.h"
#include "ui/controls/DirectoryList.h"
#include "ui/Mainform.h"
#include "settings/Settings.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "ui/controls/ModelViewport.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace vendrimoor {

using test::Boxes;
using test::Child;
using test::Click;
using test::ClickEntry;
using test::FileBytes;
using test::OpenWindow;
using test::PutFile;
using test::TempDir;
using test::WhileModal;

namespace fs = std::filesystem;

namespace {

// The picture's middle pixel.
QColor Middle(ModelViewport* viewport) {
  const QImage picture = viewport->grabFramebuffer();
  return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

QColor Middle(ModelView* view) {
  return Middle(view->viewport());
}

bool Reddish(const QColor& c) {
  return c.red() > 100 && c.green() < 40 && c.blue() < 40;
}

bool Greenish(const QColor& c) {
  return c.green() > 100 && c.red() < 40 && c.blue() < 40;
}

} // namespace

// A start directory with the description of a one-slot model, and a game directory with
// that model: one square on the legs, its own skin green, a red picture to choose.
class ModelViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  WizardState state;
  fs::path modelDir;

private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    state = WizardState{}; // no parts or slots left from the test before
    StartUp(state, dir->path() / "start");
    const fs::path base = dir->path() / "baseoa";
    state.BaseDir = base.string();
    state.ModelName = "cube";
    state.SkinName = "rust";
    state.ModelConfigPath = ModelConfigPathFor("cube");
    PutFile(dir->path() / "start" / "cfgfiles" / "cube.cfg",
            ":lolower\r\n:upupper\r\n:hehead\r\n#01legs\r\n"
            "lo01l_legs,models/players/cube/\r\nlo--tag_torso,\r\nup--tag_head,\r\n");
    test::GameFileMap files;
    test::AddSquarePlayer(files, "cube");
    files["models/players/cube/lower_default.skin"] =
        "l_legs,models/players/cube/default.tga\r\ntag_torso,\r\n";
    files["models/players/cube/upper_default.skin"] = "tag_head,\r\n";
    files["models/players/cube/head_default.skin"] = "";
    files["models/players/cube/default.tga"] = test::SolidTga(16, 0xFF00FF00);
    files["models/players/cube/paint.tga"] = test::SolidTga(16, 0xFFFF0000);
    for (const auto& [path, bytes] : files) {
      PutFile(base / path, bytes);
    }
    modelDir = base / "models" / "players" / "cube";
  }

  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  void theViewFollowsTheChoicesAndSavesTheIconAndTemplates() {
    Addimage* addimage = ShowAddimage(state);
    QVERIFY(addimage);
    Click(Child<QPushButton>(addimage, QStringLiteral("ViewButton")));
    auto* view = OpenWindow<ModelView>(QStringLiteral("ModelView"));
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QStringLiteral("Model view"));
    QVERIFY2(view->viewport()->glError().isEmpty(), qPrintable(view->viewport()->glError()));
    QVERIFY2(Greenish(Middle(view)), "before a choice the model wears its own skin");

    ClickEntry(Child<FileList>(addimage, QStringLiteral("File1")), QStringLiteral("paint.tga"));
    Click(Child<QPushButton>(addimage, QStringLiteral("ImageButton")));
    test::Settle();
    QVERIFY2(Reddish(Middle(view)), "the chosen picture shows at once");
    // After the team colours step, the completion window.
    Click(Child<QPushButton>(OpenWindow(QStringLiteral("TeamColours")),
                             QStringLiteral("NextButton")));
    test::Settle();
    auto* final = OpenWindow<Final>(QStringLiteral("Final"));
    QVERIFY(final);

    Click(Child<QPushButton>(view, QStringLiteral("SaveIcon")));
    const std::string icon = FileBytes(modelDir / "icon_rust.tga");
    QCOMPARE(icon.size(), std::size_t{18 + 64 * 64 * 4});
    QCOMPARE(icon[2], '\2');
    QCOMPARE(icon[16], '\x20');
    QCOMPARE(Child<FileList>(final, QStringLiteral("File1"))->fileName(),
             QStringLiteral("icon_rust.tga"));

    Click(Child<QPushButton>(view, QStringLiteral("ExportTemplates")));
    QVERIFY(fs::exists(modelDir / "paint_template.png"));
    QVERIFY(view->statusText().contains(QStringLiteral("paint_template.png")));

    // The completion window opens the same view again.
    Click(Child<QPushButton>(final, QStringLiteral("ViewButton")));
    QCOMPARE(OpenWindow<ModelView>(QStringLiteral("ModelView")), view);
  }

  // The team switch shows the skin as a team game draws it: the team's variant as chosen so
  // far, or without one, the model's own team skin; "Save as icon" saves the team's icon.
  void theTeamSwitchShowsEachModesVariantAndSavesItsIcon() {
    PutFile(modelDir / "lower_red.skin", "l_legs,models/players/cube/own.tga\r\ntag_torso,\r\n");
    PutFile(modelDir / "upper_red.skin", "tag_head,\r\n");
    PutFile(modelDir / "head_red.skin", "");
    PutFile(modelDir / "own.tga", test::SolidTga(16, 0xFF0000FF));
    BeginSlotSequence(state);
    RecordSlotImage(state, "paint.tga");
    ModelView* view = ShowModelView(state);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY2(Reddish(Middle(view)), "free for all: the skin");

    // Chosen by keyboard, as the control's state.
    auto* team = Child<QComboBox>(view, QStringLiteral("TeamMode"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(team);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Free for all"));
    team->setFocus();
    QTest::keyClick(team, Qt::Key_Down);
    QCOMPARE(view->team(), GameTeam{Team::Red});
    const QColor own = Middle(view);
    QVERIFY2(own.blue() > 100 && own.red() < 40, "no variant: the model's own red skin");
    QVERIFY(view->statusText().contains(QStringLiteral("no red team variant")));

    TeamVariant& red = state.Teams[RedTeamIndex];
    red.Made = true;
    red.Slots[0] = {TeamSlotKind::OtherPicture, "default.tga"};
    UpdateModelView();
    QVERIFY2(Greenish(Middle(view)), "the red variant's picture");
    view->setTeam(Team::Blue);
    QVERIFY2(!Greenish(Middle(view)) && !Reddish(Middle(view)),
             "the blue team has neither variant nor own skin: the game's placeholder");
    view->setTeam(std::nullopt);
    QVERIFY2(Reddish(Middle(view)), "free for all again");

    view->setTeam(Team::Red);
    QVERIFY(view->saveIcon());
    QCOMPARE(FileBytes(modelDir / "rust" / "icon_red.tga").size(), std::size_t{18 + 64 * 64 * 4});
    QVERIFY(!fs::exists(modelDir / "icon_rust.tga"));
    QVERIFY(red.OwnIcon);
    view->setTeam(std::nullopt); // the view lives on, hidden, into the next test
  }

  void theViewIsNamedAndWorksFromTheKeyboard() {
    ModelView* view = ShowModelView(state);
    ModelViewport* viewport = view->viewport();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(viewport);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Model view"));
    QVERIFY(accessible->text(QAccessible::Description).startsWith(QStringLiteral("cube")));

    viewport->setFocus();
    const OrbitCamera start = viewport->camera();
    QTest::keyClick(viewport, Qt::Key_Right);
    QCOMPARE(viewport->camera().Yaw, start.Yaw + 10);
    QTest::keyClick(viewport, Qt::Key_Plus);
    QVERIFY(viewport->camera().Distance < start.Distance);
    QTest::keyClick(viewport, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(viewport->camera().Target.y < start.Target.y);
    QTest::keyClick(viewport, Qt::Key_Home);
    QCOMPARE(viewport->camera().Yaw, 0.0f);
    QCOMPARE(viewport->camera().Distance, start.Distance);

    // Mouse: a drag to the right turns, the wheel zooms.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 100), viewport->mapToGlobal(QPointF(140, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(140, 100));
    QCOMPARE(viewport->camera().Yaw, -20.0f);

    // Tab leads on to the animation choice; the keyboard sets it and the pause.
    QWidget* next = viewport->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible()) {
      next = next->nextInFocusChain();
    }
    QCOMPARE(next->objectName(), QStringLiteral("Animation"));
    auto* animation = qobject_cast<QComboBox*>(next);
    animation->setFocus();
    QTest::keyClick(animation, Qt::Key_Down);
    QCOMPARE(animation->currentText(), QStringLiteral("Running"));
    auto* pause = Child<QPushButton>(view, QStringLiteral("Pause"));
    pause->setFocus();
    QTest::keyClick(pause, Qt::Key_Space);
    QVERIFY(viewport->paused());
    QVERIFY(accessible->text(QAccessible::Description).endsWith(QStringLiteral("paused")));
  }

  // A view moved to another window gets a new context: it draws there as before, and the
  // renderer of the old context is released in that context, before it goes; so is the
  // renderer of a view that goes.
  void aViewMovedToAnotherWindowDrawsThereAndReleasesItsOldContext() {
    ModelView* view = ShowModelView(state);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    ModelViewport* viewport = view->viewport();
    QVERIFY2(Greenish(Middle(viewport)), "the view draws in its own window");
    QPointer<QOpenGLContext> first = viewport->context();
    QVERIFY(first);

    QOpenGLContext* going = first;
    int releases = 0;
    int releasedElsewhere = 0;
    const auto watch = [&](ModelViewport* watched) {
      return connect(watched, &ModelViewport::glReleased, this, [&] {
        ++releases;
        releasedElsewhere += QOpenGLContext::currentContext() != going;
      });
    };
    const auto watching = watch(viewport);

    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    layout->addWidget(viewport);
    other.resize(300, 300);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY2(Greenish(Middle(viewport)), "the view draws in the other window");
    QVERIFY2(!first, "the old context is gone");
    QCOMPARE(releases, 1);
    QCOMPARE(releasedElsewhere, 0);
    QVERIFY2(viewport->glError().isEmpty(), qPrintable(viewport->glError()));

    // And back: again a new context, and the icon is drawn in it.
    going = viewport->context();
    qobject_cast<QBoxLayout*>(view->layout())->insertWidget(0, viewport, 1);
    QTRY_VERIFY(viewport->isVisible());
    QVERIFY2(Greenish(Middle(viewport)), "the view draws in its own window again");
    QCOMPARE(releases, 2);
    QCOMPARE(releasedElsewhere, 0);
    QVERIFY(view->saveIcon());
    disconnect(watching);

    auto* alone = new ModelViewport;
    alone->show();
    QVERIFY(QTest::qWaitForWindowExposed(alone));
    alone->grabFramebuffer();
    going = alone->context();
    watch(alone);
    delete alone;
    QCOMPARE(releases, 3);
    QCOMPARE(releasedElsewhere, 0);
  }

  void aBrokenModelIsNamedAndTheWindowStaysUsable() {
    PutFile(modelDir / "lower.md3", "IDP3 and nothing more");
    ModelView* view = ShowModelView(state);
    QVERIFY(view->statusText().contains(QStringLiteral("models/players/cube/lower.md3")));
    QVERIFY(view->statusText().contains(QStringLiteral("too few for an MD3 header")));
    QVERIFY(!Child<QPushButton>(view, QStringLiteral("SaveIcon"))->isEnabled());
    view->viewport()->grabFramebuffer();
    QVERIFY(view->isVisible());
  }

  void aReadOnlyIconIsRefusedWithAMessage() {
    PutFile(modelDir / "icon_rust.tga", "mine");
    fs::permissions(modelDir / "icon_rust.tga", fs::perms::owner_read);
    ModelView* view = ShowModelView(state);
    const QStringList boxes = Boxes([&] { view->saveIcon(); }, QMessageBox::Yes);
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[0].endsWith(QStringLiteral("icon_rust.tga exists. Replace it?")));
    QVERIFY(boxes[1].contains(QStringLiteral("icon_rust.tga")));
    QVERIFY(boxes[1].contains(QStringLiteral("read-only")));
    QCOMPARE(FileBytes(modelDir / "icon_rust.tga"), std::string("mine"));
  }

  // An icon that is there is replaced only on Yes; No, Esc and a hasty Enter keep it.
  void anIconThatIsThereIsReplacedOnlyOnYes_data() {
    QTest::addColumn<int>("button"); // clicked, or 0
    QTest::addColumn<int>("key");    // pressed, or 0
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << 0 << true;
    QTest::newRow("No") << int(QMessageBox::No) << 0 << false;
    QTest::newRow("Esc") << 0 << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter") << 0 << int(Qt::Key_Return) << false;
  }

  void anIconThatIsThereIsReplacedOnlyOnYes() {
    QFETCH(int, button);
    QFETCH(int, key);
    QFETCH(bool, replaced);
    const fs::path icon = modelDir / "icon_rust.tga";
    PutFile(icon, "mine");
    const std::string files = test::Listing(modelDir);
    ModelView* view = ShowModelView(state);
    QStringList seen;
    bool answered = false;
    bool saved = false;
    test::WhileModal([&] { saved = view->saveIcon(); }, [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        return;
      }
      seen << box->windowTitle() + QLatin1Char('|') + box->text();
      if (button != 0) {
        box->button(QMessageBox::StandardButton(button))->click();
      } else {
        QTest::keyClick(box, Qt::Key(key));
      }
      answered = !box->isVisible();
      if (!answered) {
        box->done(QMessageBox::Cancel); // the answer did not close it; do not hang
      }
    });
    QVERIFY(answered);
    QCOMPARE(seen, QStringList{QStringLiteral("Save as icon|%1 exists. Replace it?")
                                   .arg(PathText(icon))});
    QCOMPARE(saved, replaced);
    if (replaced) {
      QCOMPARE(FileBytes(icon).size(), std::size_t{18 + 64 * 64 * 4});
    } else {
      QCOMPARE(FileBytes(icon), std::string("mine"));
      QVERIFY(view->statusText().contains(QStringLiteral("Kept the icon")));
    }
    QCOMPARE(test::Listing(modelDir), files); // no file written aside is left behind
  }

  // A picture saved by the painter's editor while the view shows it (in place, or written
  // aside and renamed over it) shows within a second, the camera as the painter left it.
  void aSavedPictureShowsAtOnceWithTheCameraKept() {
    Addimage* addimage = ShowAddimage(state);
    Click(Child<QPushButton>(addimage, QStringLiteral("ViewButton")));
    auto* view = OpenWindow<ModelView>(QStringLiteral("ModelView"));
    QVERIFY(view);
    ClickEntry(Child<FileList>(addimage, QStringLiteral("File1")), QStringLiteral("paint.tga"));
    Click(Child<QPushButton>(addimage, QStringLiteral("ImageButton")));
    test::Settle();
    QVERIFY(Reddish(Middle(view)));
    OrbitCamera camera = view->viewport()->camera();
    camera.Distance *= 1.1f;
    view->viewport()->setCamera(camera);

    PutFile(modelDir / "paint.tga", test::SolidTga(16, 0xFF00FF00));
    QTRY_VERIFY_WITH_TIMEOUT(Greenish(Middle(view)), 1000);
    QCOMPARE(view->viewport()->camera().Distance, camera.Distance);

    PutFile(modelDir / "paint.tga.saving", test::SolidTga(16, 0xFFFF0000));
    fs::rename(modelDir / "paint.tga.saving", modelDir / "paint.tga");
    QTRY_VERIFY_WITH_TIMEOUT(Reddish(Middle(view)), 1000);
    QCOMPARE(view->viewport()->camera().Distance, camera.Distance);

    // Reload (F5) reads everything again at once, before the watch's quiet time is over.
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    PutFile(modelDir / "paint.tga", test::SolidTga(16, 0xFF00FF00));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QVERIFY(Greenish(Middle(view)));
  }

  // Readied while the painter chooses (the driver touched and the game read in threads of
  // their own), the view draws as one opened cold, from the game read that once.
  void aViewReadiedBeforeItOpensDrawsTheSkin() {
    StartViewWarmUp(state.BaseDir);
    StartViewWarmUp(state.BaseDir); // a second start while the first runs changes nothing
    const std::shared_ptr<const ViewGame> readied = ViewGameFor(state.BaseDir);
    QVERIFY(readied->Problems.empty());
    Addimage* addimage = ShowAddimage(state);
    Click(Child<QPushButton>(addimage, QStringLiteral("ViewButton")));
    auto* view = OpenWindow<ModelView>(QStringLiteral("ModelView"));
    QVERIFY(view);
    QVERIFY2(view->viewport()->glError().isEmpty(), qPrintable(view->viewport()->glError()));
    QVERIFY2(Greenish(Middle(view)), "the model wears its own skin");
    QCOMPARE(ViewGameFor(state.BaseDir), readied);
  }

  // Model selection's "3D View" shows the chosen model in its own skin before any slot.
  void modelSelectionShowsTheModelInItsOwnSkin() {
    WriteSettings(state.StartDir, Settings{state.BaseDir, state.StartDir, "Ann", "a@b", ""});
    Boxes([&] { ShowMainform(state); });
    auto* mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    QVERIFY(mainform);
    // Without a model chosen it asks for one.
    Child<DirectoryList>(mainform, "Dir1")->setDirectory(PathText(modelDir.parent_path()));
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(mainform, "ViewButton")); }),
             QStringList{QStringLiteral("3D View|Please select a model from the list first.")});
    Child<DirectoryList>(mainform, "Dir1")->setDirectory(PathText(modelDir));
    Click(Child<QPushButton>(mainform, "ViewButton"));
    auto* view = OpenWindow<ModelView>(QStringLiteral("ModelView"));
    QVERIFY(view);
    QVERIFY2(Greenish(Middle(view)), "the model's own skin");
    // Before image selection nothing is written yet, so nothing is said of the skin files.
    QVERIFY2(!view->statusText().contains(QStringLiteral(".skin is written")),
             qPrintable(view->statusText()));
  }

  // "Edit picture" opens a picture the model wears with the editor command kept in the
  // preferences, the picture added at its end ("cp -t DIR" copies it there).
  void editPictureStartsThePaintersEditorOnThePicture() {
    const fs::path copies = dir->path() / "opened";
    fs::create_directories(copies);
    PutFile(dir->path() / "start" / "preferences.cfg", "editor=cp -t " + copies.string() + "\r\n");
    Addimage* addimage = ShowAddimage(state);
    Click(Child<QPushButton>(addimage, QStringLiteral("ViewButton")));
    auto* view = OpenWindow<ModelView>(QStringLiteral("ModelView"));
    ClickEntry(Child<FileList>(addimage, QStringLiteral("File1")), QStringLiteral("paint.tga"));
    Click(Child<QPushButton>(addimage, QStringLiteral("ImageButton")));
    test::Settle();
    auto* menu = Child<QMenu>(view, "EditPictureMenu");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList items;
    for (QAction* action : menu->actions()) {
      items << action->text();
    }
    QCOMPARE(items, (QStringList{"paint.tga", "", "Editor..."}));
    menu->actions().first()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(copies / "paint.tga"), 5000);
    QCOMPARE(FileBytes(copies / "paint.tga"), FileBytes(modelDir / "paint.tga"));
  }

  // The completion window's "Showcase picture": the skin three times round, the icon and
  // the names, written beside the archive.
  void theShowcasePictureShowsTheSkinItsIconAndNames() {
    PutFile(modelDir / "lower_rust.skin", "l_legs,models/players/cube/paint.tga\r\ntag_torso,\r\n");
    PutFile(modelDir / "upper_rust.skin", "tag_head,\r\n");
    PutFile(modelDir / "head_rust.skin", "");
    PutFile(modelDir / "icon_rust.tga", test::SolidTga(64, 0xFF0000FF));
    state.AuthorName = "A Painter";
    Final* final = ShowFinal(state);
    const fs::path written = fs::path(state.BaseDir) / "showcase-cube-rust.png";
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(final, "ShowcaseButton")); }),
             QStringList{QStringLiteral("Showcase picture|Written: ") + PathText(written)});
    const QImage picture(PathText(written));
    QCOMPARE(picture.size(), QSize(832, 512));
    // The front panel shows the red square (a flat square: edge-on from the side, and drawn
    // from the front only); the icon is blue; the names are light.
    for (int panel = 0; panel < 1; ++panel) {
      int red = 0;
      for (int y = 16; y < 400; y += 2) {
        for (int x = 16 + panel * 272; x < 272 + panel * 272; x += 2) {
          red += Reddish(picture.pixelColor(x, y)) ? 1 : 0;
        }
      }
      QVERIFY2(red > 50, qPrintable(QStringLiteral("panel %1: %2 red").arg(panel).arg(red)));
    }
    QCOMPARE(picture.pixelColor(48, 450), QColor(0, 0, 255));
    int light = 0;
    for (int y = 416; y < 512; ++y) {
      for (int x = 96; x < 500; ++x) {
        light += picture.pixelColor(x, y).lightness() > 180 ? 1 : 0;
      }
    }
    QVERIFY(light > 100);
    // Again: it asks before replacing the picture, and No keeps it.
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(final, "ShowcaseButton")); }, QMessageBox::No).size(), 1);
  }

  // A skin with a red variant is tried in the mode the painter picks.
  void tryInGameAsksForTheModeOfASkinWithTeamVariants() {
    state.Teams[RedTeamIndex].Made = true;
    Final* final = ShowFinal(state);
    QStringList offered;
    WhileModal([&] { Click(Child<QPushButton>(final, "TryButton")); },
               [&](QWidget* modal) {
                 if (auto* ask = qobject_cast<QInputDialog*>(modal)) {
                   offered = ask->comboBoxItems();
                   ask->reject();
                 } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                   box->button(QMessageBox::Ok)->click();
                 }
               });
    // The game client scripts/setup installs is found first; then the modes are offered.
    QCOMPARE(offered, (QStringList{"Free for all", "Red team"}));
  }

  // "Try in game" without a game client program or a map to start says why.
  void tryInGameSaysWhyItCannotStart() {
    Final* final = ShowFinal(state);
    const QStringList boxes = Boxes([&] { Click(Child<QPushButton>(final, "TryButton")); },
                                    QMessageBox::Yes);
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.last().contains(QStringLiteral("none of its small maps")) ||
                 boxes.last().contains(QStringLiteral("No game client was found")),
             qPrintable(boxes.join(QLatin1Char('\n'))));
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::ModelViewTest)
#include "ModelViewTest.moc"
