/*
 * Qt Test cases for the user interface controls: the file watcher, twip and pixel conversion,
 * system code page text, the skin name rule, and the directory, drive and file lists and the
 * warning box. Each test slot builds its own temporary directory and widgets, and the cleanup slot
 * closes every window between slots. The `_data` slots supply rows that the slot of the same name
 * reads with QFETCH. Two local helpers read a list's shown row texts and the row names it reports
 * for accessibility, so the two can be compared.
 */
#include "support/TempDir.h"
#include "ui/SkinNameRule.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/DriveList.h"
#include "ui/controls/FileList.h"
#include "ui/controls/FileWatch.h"
#include "ui/controls/WarningBox.h"
#include "UiTestSupport.h"

#include <QDialog>
#include <QPushButton>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace vendrimoor {

using test::PutFile;
using test::TempDir;

namespace fs = std::filesystem;

namespace {

// Collects every row's text in display order. Because the controls pass here as QListWidget, it
// serves as the expected list for both the directory list and the file list.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) {
    texts << list->item(i)->text();
  }
  return texts;
}

// The names of the rows a list reports on the accessibility bus, in order.
QStringList AccessibleRows(QWidget* list) {
  // The interface is asked for anew on each call, so after a refill it reports the current rows.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
  QStringList names;
  for (int i = 0; i < iface->childCount(); ++i) {
    names << iface->child(i)->text(QAccessible::Name);
  }
  return names;
}

} // namespace

class ControlsTest : public QObject {
  Q_OBJECT

private slots:
  // Runs after every test slot, so a window left open by one test cannot take focus or modality
  // from the next.
  void cleanup() { test::CloseAllWindows(); }

  // An editor saves a picture in place, or writes it aside and renames it over the old one:
  // each is one changed() within a second; other files of the directory are no change.
  void fileWatchSeesSavesInPlaceAndByRename() {
    TempDir dir;
    const fs::path picture = dir / "paint.tga";
    PutFile(picture, "one");
    PutFile(dir / "other.tga", "x");
    FileWatch watch;
    QSignalSpy changed(&watch, &FileWatch::changed);
    // later.tga does not exist yet, so the watch must also cover a path whose file appears later.
    watch.watch({picture, dir / "later.tga"});

    PutFile(dir / "other.tga", "y");
    // A change to an unwatched file in the same directory, followed by a 400 ms wait, shows that
    // no signal fires for it.
    QTest::qWait(400);
    QCOMPARE(changed.count(), 0);

    PutFile(picture, "two!");
    // Polls through the event loop for up to 1000 ms until the count is reached.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 1000);

    PutFile(dir / "paint.tga.tmp", "three");
    // The rename puts a different file under the watched path, and the next write at "four" checks
    // that the watch moved to it.
    fs::rename(dir / "paint.tga.tmp", picture);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 1000);
    // The file now followed is the renamed one.
    PutFile(picture, "four");
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 3, 1000);

    PutFile(dir / "later.tga", "appears");
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 4, 1000);
    // The extra 300 ms wait shows that a file appearing gives exactly one signal, not one per file
    // event.
    QTest::qWait(300);
    QCOMPARE(changed.count(), 4);

    // An editor that writes in pieces with pauses between them: the picture counts once,
    // when the editor closes it, not half written.
    {
      // trunc empties the picture at once, but count stays 4 while the stream is open, despite the
      // pauses.
      std::ofstream slow(picture, std::ios::binary | std::ios::trunc);
      slow << "first half" << std::flush;
      QTest::qWait(120);
      slow << ", second half" << std::flush;
      QTest::qWait(120);
      QCOMPARE(changed.count(), 4);
    }
    // Leaving the block closes the stream, and only then does the single change arrive.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 5, 1000);
    QTest::qWait(400);
    QCOMPARE(changed.count(), 5);
  }

  // The rows round to the nearest pixel at 15 twips each: 7/15 ≈ 0.47 gives 0, 8/15 ≈ 0.53 gives
  // 1, 1970/15 ≈ 131.3 gives 131, and -8 gives -1, so rounding is symmetric around zero.
  void twipsConvertAtFifteenToAPixel_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("just under half") << 7 << 0;
    QTest::newRow("just over half") << 8 << 1;
    QTest::newRow("an inch") << 1440 << 96;
    QTest::newRow("preview image width") << 4215 << 281;
    QTest::newRow("preview outer height") << 1970 << 131;
    QTest::newRow("negative") << -8 << -1;
  }
  void twipsConvertAtFifteenToAPixel() {
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(TwipsToPixels(twips), pixels);
    // The reverse is exact only for whole pixels: 8 twips gives 1 pixel, which converts back to
    // 15, not 8.
    if (twips % TwipsPerPixel == 0) {
      QCOMPARE(PixelsToTwips(pixels), twips);
    }
    // Each of the four values converts on its own: 240→16, 270→18, 4215→281, 3165→211. The check
    // does not depend on the row.
    QCOMPARE(TwipsRect(240, 270, 4215, 3165), QRect(16, 18, 281, 211));
  }

  // The system's 8-bit code page is UTF-8 on this platform (Qt 6 assumes it on Unix).
  void textsConvertToAndFromTheSystemCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("blanks and commas kept") << QStringLiteral(" a, b ") << QByteArray(" a, b ");
    // The accented letter takes two bytes in UTF-8, so this row checks that the conversion is not
    // one byte per character.
    QTest::newRow("non-ASCII") << QStringLiteral("J\u00f6rg") << QByteArray("J\xc3\xb6rg");
  }
  void textsConvertToAndFromTheSystemCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(ToBytes(text)), bytes);
    QCOMPARE(FromBytes(bytes.toStdString()), text);
    // The path is built from raw bytes, so PathText and PathFromText must use the same code page
    // as ToBytes and FromBytes. Comparing native() checks the bytes exactly.
    const fs::path path = fs::path("/tmp") / bytes.toStdString();
    QCOMPARE(PathText(path), QStringLiteral("/tmp/") + text);
    QCOMPARE(PathFromText(QStringLiteral("/tmp/") + text).native(), path.native());
  }

  // Path separators, "." and "..", control characters, NUL, a lone surrogate, the wildcards and
  // "default" in any case are refused. Only whole names match, so "a..b", "defaults" and blanks
  // only are storable.
  void skinNamesThatWouldLeaveTheModelDirectoryAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("storable");
    QTest::newRow("plain") << QStringLiteral("rusty") << true;
    QTest::newRow("blanks only") << QStringLiteral("   ") << true;
    QTest::newRow("dots inside") << QStringLiteral("a..b") << true;
    QTest::newRow("non-ASCII") << QStringLiteral("r\u00f6st") << true;
    QTest::newRow("slash") << QStringLiteral("../x") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("control character") << QStringLiteral("a\tb") << false;
    QTest::newRow("nul") << QString(QLatin1Char('\0')) << false;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false;
    QTest::newRow("star") << QStringLiteral("C*") << false;
    QTest::newRow("question mark") << QStringLiteral("a?b") << false;
    QTest::newRow("default") << QStringLiteral("default") << false;
    QTest::newRow("Default") << QStringLiteral("DeFault") << false;
    QTest::newRow("default and more") << QStringLiteral("defaults") << true;
  }
  void skinNamesThatWouldLeaveTheModelDirectoryAreRefused() {
    QFETCH(QString, name);
    QFETCH(bool, storable);
    QCOMPARE(IsStorableSkinName(name), storable);
    // The warning names what it refuses.
    for (const char* refused : {"*", "?", "default", "/", "\\"}) {
      QVERIFY2(InvalidSkinNameText().contains(QLatin1String(refused)), refused);
    }
  }

  // The folder icons come right after a list's first paint: open ones for the directory and
  // its ancestors, closed ones below, also after another directory is opened. The first of
  // the list tests, so that no list has looked the icons up before.
  void directoryListRowsGetTheirFolderIcons() {
    TempDir dir;
    fs::create_directories(dir / "game" / "models");
    fs::create_directories(dir / "game" / "scripts");
    DirectoryList list;
    // The first paint happens on the temporary directory, and the icons must then also follow the
    // second directory opened after exposure.
    list.setDirectory(PathText(dir.path()));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setDirectory(PathText(dir / "game"));
    // Waited for because the icons are only set after the list has painted.
    QTRY_VERIFY(!list.item(0)->icon().isNull());
    // Equal cache keys mean the same pixmap, so this key identifies the open folder icon.
    const qint64 open = list.item(0)->icon().cacheKey();
    const int rows = list.count();
    QCOMPARE(list.item(rows - 1)->text(), QStringLiteral("scripts"));
    for (int row = 0; row < rows; ++row) {
      // The last two rows are the subdirectories models and scripts. Every row above them is the
      // root, an ancestor or game itself, so those show the open icon.
      const bool opened = row < rows - 2;
      QCOMPARE(list.item(row)->icon().cacheKey() == open, opened);
      QVERIFY(!list.item(row)->icon().isNull());
    }
  }

  void directoryListShowsAncestorsAndSubdirectoriesAndOpensOnDoubleClick() {
    TempDir dir;
    fs::create_directories(dir / "game" / "Beta");
    fs::create_directories(dir / "game" / "alpha" / "deep");
    fs::create_directories(dir / "game" / ".hidden");
    PutFile(dir / "game" / "file.txt", "x");
    const QString game = PathText(dir / "game");

    DirectoryList list;
    list.show();
    QSignalSpy opened(&list, &DirectoryList::directoryOpened);
    // The trailing separator is dropped from directory(), and setting a directory emits
    // directoryOpened once.
    list.setDirectory(game + QStringLiteral("/"));
    QCOMPARE(list.directory(), game);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), game);

    QStringList expected{QStringLiteral("/")};
    // Expected ancestors: "/" first, then each component of the temporary path down to game.
    for (const auto& part : fs::relative(dir / "game", "/")) {
      expected << PathText(part);
    }
    // Files are left out, hidden directories are kept, and the subdirectories sort without regard
    // to case.
    expected << QStringLiteral(".hidden") << QStringLiteral("alpha") << QStringLiteral("Beta");
    QCOMPARE(Texts(&list), expected);

    // A highlighted entry does not count; a double-clicked one opens.
    test::ClickEntry(&list, QStringLiteral("alpha"));
    QCOMPARE(list.directory(), game);
    test::ClickEntry(&list, QStringLiteral("alpha"), true);
    QCOMPARE(list.directory(), PathText(dir / "game" / "alpha"));
    QCOMPARE(Texts(&list).last(), QStringLiteral("deep"));
    // Double-clicking an ancestor row opens it. The 3 openings are the initial set, alpha and
    // game; the single click added none.
    test::ClickEntry(&list, QStringLiteral("game"), true);
    QCOMPARE(list.directory(), game);
    QCOMPARE(opened.count(), 3);
  }

  // Enter opens the highlighted entry in the list itself; arrows, Home/End and typing move
  // the highlight only.
  void directoryListOpensTheHighlightedEntryOnEnter() {
    TempDir dir;
    for (const char* name : {"cfgfiles", "data", "tmp", "tools"}) {
      fs::create_directories(dir / "start" / name);
    }
    QDialog window;
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    // A default button would take Return if the list let the key through; okClicked staying 0
    // shows it does not.
    ok->setDefault(true);
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    auto* list = new DirectoryList(&window);
    list->setDirectory(PathText(dir / "start"));
    window.show();
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Typing searches by prefix, so "tm" reaches tmp before tools.
    QTest::keyClicks(list, "tm");
    QCOMPARE(list->currentItem()->text(), QStringLiteral("tmp"));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("data"));
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("tools"));
    QCOMPARE(list->directory(), PathText(dir / "start"));

    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->directory(), PathText(dir / "start" / "tools"));
    QTest::keyClick(list, Qt::Key_Up);
    // After opening tools, the highlight is on its row, directly below start.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("start"));
    // The keypad Enter key opens the highlighted entry just as Return does.
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(list->directory(), PathText(dir / "start"));
    // Typing after an entry opened starts a new search among the new entries.
    QTest::keyClicks(list, "cfg");
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->directory(), PathText(dir / "start" / "cfgfiles"));
    QCOMPARE(okClicked.count(), 0);
  }

  // Each row is reported as itself, by name, in the order shown, also after the list was
  // filled anew; selecting a row highlights that row, and its Press action opens it.
  void directoryListReportsEachRowAsItselfOnTheAccessibilityBus() {
    TempDir dir;
    for (const char* name : {"cfgfiles", "data", "tmp"}) {
      fs::create_directories(dir / "start" / name / "inner");
    }
    DirectoryList list;
    list.setAccessibleName(QStringLiteral("Model selection"));
    list.setDirectory(PathText(dir / "start"));
    list.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Model selection"));
    QCOMPARE(AccessibleRows(&list), Texts(&list));

    // Rows asked for before a refill are gone afterwards; the new ones are the new entries.
    QAccessibleInterface* before = iface->child(list.count() - 1);
    list.setDirectory(PathText(dir / "start" / "tmp"));
    // After the refill, the stale interface must be invalid or at least no longer name the old
    // row.
    QVERIFY(!before->isValid() || before->text(QAccessible::Name) != QStringLiteral("tmp"));
    list.setDirectory(PathText(dir / "start"));
    QCOMPARE(AccessibleRows(&list), Texts(&list));

    const auto cfgfiles = static_cast<int>(Texts(&list).indexOf(QStringLiteral("cfgfiles")));
    QAccessibleInterface* row = iface->child(cfgfiles);
    QCOMPARE(row->role(), QAccessible::ListItem);
    // A row's description is the full path that opening it would show.
    QCOMPARE(row->text(QAccessible::Description), PathText(dir / "start" / "cfgfiles"));
    QCOMPARE(iface->indexOfChild(row), cfgfiles);
    // Selecting through the table interface moves the highlight but does not open the row, as the
    // unchanged directory shows.
    QVERIFY(iface->tableInterface()->selectRow(cfgfiles));
    QCOMPARE(list.currentItem()->text(), QStringLiteral("cfgfiles"));
    QVERIFY(row->state().selected);
    QCOMPARE(iface->tableInterface()->selectedRows(), QList<int>{cfgfiles});
    QCOMPARE(list.directory(), PathText(dir / "start"));

    const auto data = static_cast<int>(Texts(&list).indexOf(QStringLiteral("data")));
    iface->child(data)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(list.currentItem()->text(), QStringLiteral("data"));
    QVERIFY(iface->child(data)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    iface->child(data)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polled because the press may be handled later through the event loop.
    QTRY_COMPARE(list.directory(), PathText(dir / "start" / "data"));
    // "inner" as the last row shows the list was refilled with data's subdirectory.
    QCOMPARE(AccessibleRows(&list).last(), QStringLiteral("inner"));
  }

  void directoryListOpensTheNearestExistingAncestorAndKeepsTheRootSeparator() {
    TempDir dir;
    fs::create_directories(dir / "base");
    DirectoryList list;
    // Neither gone nor deeper exists, so the list falls back to the nearest existing ancestor,
    // base.
    list.setDirectory(PathText(dir / "base" / "gone" / "deeper"));
    QCOMPARE(list.directory(), PathText(dir / "base"));
    list.setDirectory(PathText(dir / "base" / "file-not-dir"));
    QCOMPARE(list.directory(), PathText(dir / "base"));
    // The root keeps its separator instead of becoming an empty string.
    list.setDirectory(QStringLiteral("/"));
    QCOMPARE(list.directory(), QStringLiteral("/"));
  }

  void driveListOpensAnotherDriveAndKeepsTheDirectoryOnTheSameDrive() {
    const QStringList roots = DriveList::VolumeRoots();
    QVERIFY(!roots.isEmpty());
    QCOMPARE(roots.first(), QStringLiteral("/"));
    TempDir dir;
    DirectoryList list;
    list.setDirectory(PathText(dir.path()));
    DriveList drives;
    // Links the drive choice to the directory list, so choosing a drive sets that list's
    // directory.
    drives.pairWith(&list);
    QCOMPARE(drives.count(), roots.size());
    QSignalSpy chosen(&drives, &DriveList::driveChosen);

    // Picking the drive already shown, by mouse or by keys, keeps the stored directory.
    const QString shown = drives.drive();
    drives.chooseDrive(shown);
    // Emitting activated imitates a mouse or key pick of the current entry. Like chooseDrive with
    // the shown drive, it must leave the directory and emit no driveChosen.
    emit drives.activated(drives.currentIndex());
    QCOMPARE(list.directory(), PathText(dir.path()));
    QCOMPARE(chosen.count(), 0);

    // Another drive opens its root.
    const QString other = shown == QStringLiteral("/") ? QStringLiteral("/dev") : QStringLiteral("/");
    if (!roots.contains(other)) {
      QSKIP("this machine has a single drive");
    }
    drives.chooseDrive(other);
    // Another drive opens at its root, and driveChosen fires once.
    QCOMPARE(list.directory(), other);
    QCOMPARE(drives.drive(), other);
    QCOMPARE(chosen.count(), 1);
  }

  void fileListMatchesPatternsWithoutRegardToCaseAndSortsTheSameWay() {
    TempDir dir;
    for (const char* name : {"b.tga", "A.TGA", "c.Jpg", "d.jpeg", "e.txt", "F.tga", ".h.tga"}) {
      PutFile(dir / name, "x");
    }
    fs::create_directories(dir / "sub.tga");
    // Splitting keeps the patterns that differ only in case, and the line below shows it trims
    // blanks and drops empty pieces.
    QCOMPARE(FileList::SplitPatterns(QStringLiteral("*.tga;*.jpg; *.TGA; *.JPG")),
             (QStringList{"*.tga", "*.jpg", "*.TGA", "*.JPG"}));
    QCOMPARE(FileList::SplitPatterns(QStringLiteral(" *.tga; ;")), QStringList{"*.tga"});

    FileList list;
    list.setPattern(QStringLiteral("*.tga;*.jpg; *.TGA; *.JPG"));
    list.setDirectory(PathText(dir.path()));
    list.show();
    // d.jpeg, e.txt, the hidden .h.tga and the directory sub.tga are excluded. The rest sort
    // without regard to case, so A comes before b and F comes last.
    QCOMPARE(list.fileNames(), (QStringList{"A.TGA", "b.tga", "c.Jpg", "F.tga"}));
    // Nothing is highlighted after filling, so no file name is chosen yet.
    QCOMPARE(list.fileName(), QString());

    QSignalSpy chosen(&list, &FileList::fileChosen);
    test::ClickEntry(&list, QStringLiteral("c.Jpg"));
    test::ClickEntry(&list, QStringLiteral("b.tga"));
    QCOMPARE(list.fileName(), QStringLiteral("b.tga"));
    QCOMPARE(list.selectedItems().size(), 1);
    // Each click emits fileChosen, and only the last clicked file stays selected.
    QCOMPARE(chosen.count(), 2);

    // A missing directory empties the list and clears the chosen name.
    list.setDirectory(PathText(dir / "missing"));
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.fileName(), QString());
  }

  void warningBoxHasTheWarningIconOneOkButtonAndTheGivenTexts() {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QString title;
    QString text;
    // The first callback opens the modal box and the second inspects it. Values are copied out and
    // compared afterwards, because a failing QCOMPARE inside the callback would only return from
    // the callback.
    test::WhileModal(
        [] { ShowWarning(nullptr, QStringLiteral("No model"), QStringLiteral("Please select a model ")); },
        [&](QWidget* modal) {
          auto* box = qobject_cast<QMessageBox*>(modal);
          QVERIFY(box);
          icon = box->icon();
          buttons = static_cast<int>(box->buttons().size());
          title = box->windowTitle();
          text = box->text();
          // Clicking OK closes the box so that ShowWarning returns.
          box->button(QMessageBox::Ok)->click();
        });
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, 1);
    QCOMPARE(title, QStringLiteral("No model"));
    // The trailing blank of the message is kept as given.
    QCOMPARE(text, QStringLiteral("Please select a model "));
  }
};

} // namespace vendrimoor

// Creates the application and runs every private slot in declaration order. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(vendrimoor::ControlsTest)
#include "ControlsTest.moc"
