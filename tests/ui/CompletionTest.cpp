/*
 * Qt Test cases for the skin completion window Final and the dialogs its buttons open. Each test
 * runs over a fresh temporary start directory and game directory, which init fills with settings,
 * bot templates copied from the archiver's directory, a few pictures and one upper-part skin file.
 * Tests set options, press Create, Check skin, the bot button or Back, and answer each modal
 * window through WhileModal callbacks, most of them through create(). Results are read from
 * WizardState, the open windows, and the icon, readme, zipfilelist and archive on disk. Archives
 * are listed with the system's unzip and polled, because the real archiver finishes after the
 * window has closed.
 */
#include "app/StartUp.h"
#include "pack/Archiver.h"
#include "settings/Settings.h"
#include "skin/ModelDescription.h"
#include "support/GameData.h"
#include "support/Md3Builder.h"
#include "support/TestPlayer.h"
#include "support/TempDir.h"
#include "TestPictures.h"
#include "ui/Addimage.h"
#include "ui/Describe.h"
#include "ui/Final.h"
#include "ui/Mainform.h"
#include "ui/Pakchoice.h"
#include "ui/Summary.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QUrl>
#include <QGroupBox>
#include <QLabel>
#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace vendrimoor {

using test::Child;
using test::Click;
using test::ClickEntry;
using test::FileBytes;
using test::OpenWindow;
using test::OpenWindowNames;
using test::PutFile;
using test::TempDir;
using test::Tga;
using test::WhileModal;

namespace fs = std::filesystem;

namespace {

// A zip archive without entries: its end record alone.
const std::string EmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

// Ends every line with CRLF, so {"a", ""} gives "a\r\n\r\n" and an empty list gives an empty
// string.
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

// The readme without its first line, the date and time of writing.
std::string ReadmeAfterDate(const fs::path& path) {
  const std::string bytes = FileBytes(path);
  // substr skips the two-byte line ending; a file without any CRLF comes back whole.
  const auto end = bytes.find("\r\n");
  return end == std::string::npos ? bytes : bytes.substr(end + 2);
}

std::string ExpectedReadme(const std::string& description, bool bot) {
  // The header, the model line and the description, which may be empty and then leaves a bare
  // CRLF; author, email and the empty web address match what init puts into the settings and the
  // state.
  std::string text = CrLf({"=================================================", "Skin:    rusty",
                           "Author:  Ann", "Email:   a@b", "Web:     ", "",
                           "This skin was created for the Q3A sarge model", "", description});
  // The bot paragraph follows only when bot is true, after one empty line.
  if (bot) {
    text += CrLf({"", "This skin is bot enabled. However, it will only work if you have",
                  "the Quake 3 Arena point release. "});
  }
  return text;
}

// The names stored in a zip archive, read by the system's unzip.
QStringList ArchiveEntries(const fs::path& archive) {
  // A missing archive gives an empty list, so the polling comparisons keep retrying until the
  // archiver has written it.
  if (!fs::exists(archive)) {
    return {};
  }
  QProcess unzip;
  // -Z1 makes unzip print one entry name per line, folders included with their trailing slash.
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), PathText(archive)});
  if (!unzip.waitForFinished(10000)) {
    // A hung or unstartable unzip also yields an empty list rather than stopping the test.
    return {};
  }
  QStringList names = QString::fromLocal8Bit(unzip.readAllStandardOutput())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Sorted, because the archiver's stored order is not what the tests compare.
  names.sort();
  return names;
}

} // namespace

// A game directory with the sarge model after its .skin files were written, a start
// directory with the settings, descriptions and bot templates, and the completion window.
// Takes the URLs the desktop would open, so that no file manager starts.
class UrlCatcher : public QObject {
  Q_OBJECT
public:
  // Every URL handed to open, in the order it came.
  QList<QUrl> opened;
public slots:
  // QDesktopServices::setUrlHandler calls this slot by the name "open", so the name must match.
  void open(const QUrl& url) { opened << url; }
};

class CompletionTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  // Shared with every window the tests open; init resets it, so no test sees another's choices.
  WizardState state;
  // The start directory with cfgfiles, aifiles and the settings.
  fs::path start;
  // The game's baseq3 directory: archives, scripts, botfiles and zipfilelist go here.
  fs::path base;
  fs::path sarge;
  // Set once in initTestCase from VENDRIMOOR_DIST_DIR and kept for all tests; it supplies the
  // archiver and the aifiles templates.
  fs::path dist;

  Final* openFinal() {
    // OpenWindow looks the window up by its object name "Final" once ShowFinal has opened it.
    ShowFinal(state);
    return OpenWindow<Final>(QStringLiteral("Final"));
  }

  static QCheckBox* Check(Final* final, const char* name) { return Child<QCheckBox>(final, name); }

  static void chooseIcon(Final* final, const QString& name) {
    // Clicks the entry as a user would, so the window's selection handling runs (preview and
    // chosen name).
    ClickEntry(Child<FileList>(final, "File1"), name);
  }

  // The summaries "Create" showed, in order.
  static inline QStringList summaries;

  // Presses "Create"; dialogs are handed to handle, message boxes are answered with OK and
  // returned as "title|text", summaries are closed with OK and kept in summaries.
  static QStringList create(Final* final, const std::function<void(QWidget*)>& handle = {}) {
    QStringList boxes;
    WhileModal([&] { Click(Child<QPushButton>(final, "Command1")); },
               [&](QWidget* modal) {
                 // Each message box is recorded as "title|text" and answered with OK, so a test
                 // can compare the list of boxes exactly.
                 if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                   boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                   box->button(QMessageBox::Ok)->click();
                 } else if (modal->objectName() == QLatin1String("CheckReport")) {
                   // The check before an archive: these tests go on and create it.
                   Click(Child<QPushButton>(modal, "CreateButton"));
                 } else if (modal->objectName() == QLatin1String("Summary")) {
                   // What was written: the last step of every "Create" that ran through.
                   summaries << qobject_cast<Summary*>(modal)->text();
                   Click(Child<QPushButton>(modal, "OkButton"));
                 } else if (handle) {
                   handle(modal);
                 } else {
                   // With no handler, the dialog is closed with a warning; the test's own checks
                   // of files and windows then show what went wrong.
                   qWarning() << "unexpected dialog" << modal->objectName();
                   modal->close();
                 }
               });
    test::Settle();
    return boxes;
  }

  // Where Create copies the chosen icon; tests compare its bytes with the file chosen, e.g. Tga(8,
  // 4) after choosing Wide.TGA.
  fs::path icon() const { return sarge / "icon_rusty.tga"; }

  // The sarge model's three parts, each of one surface, and a skin for each that names
  // body.tga (64 x 64, stored bottom row first as the game wants it), and a 64 x 64 icon
  // to choose: a skin the check finds nothing wrong with.
  void writeWholeSkin() {
    const std::pair<const char*, const char*> parts[] = {
        {"head", "h_head"}, {"upper", "u_torso"}, {"lower", "l_legs"}};
    for (const auto& [part, surface] : parts) {
      test::TestModel model;
      model.Surfaces = {test::Square(8, surface)};
      PutFile(sarge / (std::string(part) + ".md3"), test::BuildMd3(model));
      PutFile(sarge / (std::string(part) + "_rusty.skin"),
              std::string(surface) + ",models/players/sarge/body.tga\r\n");
    }
    // The report of a clean skin lists animation.cfg first among the files checked.
    PutFile(sarge / "animation.cfg", test::Animations());
    // Replaces init's body.tga with a 64 x 64 picture of one colour.
    PutFile(sarge / "body.tga", test::TgaBytes(64, 64, test::Rgb{40, 80, 120}));
    // An icon of the right size, for rows that expect no finding about the icon.
    PutFile(sarge / "clean.tga", test::TgaBytes(64, 64, test::Rgb{200, 0, 0}));
    // The model's own team skins and icons, as every model of the game has them.
    for (const std::string team : {"red", "blue"}) {
      for (const auto& [part, surface] : parts) {
        PutFile(sarge / (std::string(part) + "_" + team + ".skin"),
                std::string(surface) + ",models/players/sarge/body.tga\r\n");
      }
      PutFile(sarge / ("icon_" + team + ".tga"), test::TgaBytes(64, 64, test::Rgb{40, 80, 120}));
    }
  }
  // The skin's red and blue variants, as the team step leaves them.
  void writeTeamVariants() {
    for (const std::string team : {"red", "blue"}) {
      // Upper and lower variants sit in the model folder with the team as suffix; head variants go
      // into a subfolder named after the skin, the layout the clean report lists.
      PutFile(sarge / ("lower_rusty_" + team + ".skin"), "l_legs,models/players/sarge/body.tga\r\n");
      PutFile(sarge / ("upper_rusty_" + team + ".skin"), "u_torso,models/players/sarge/body.tga\r\n");
      PutFile(sarge / "rusty" / ("head_" + team + ".skin"), "h_head,models/players/sarge/body.tga\r\n");
    }
    // Marks both team steps as done in the state, as the team step would.
    state.Teams[RedTeamIndex].Made = true;
    state.Teams[BlueTeamIndex].Made = true;
  }
  fs::path readme() const { return sarge / "readme_rusty.txt"; }
  // The list of paths handed to the archiver, written next to the archives in the game directory.
  fs::path list() const { return base / "zipfilelist"; }

private slots:
  void initTestCase() {
    const char* distDir = std::getenv("VENDRIMOOR_DIST_DIR");
    // Without the variable every test would fail later and less clearly, so the run stops here.
    QVERIFY2(distDir, "VENDRIMOOR_DIST_DIR is not set");
    dist = distDir;
    // The real archiver must be present, since several tests wait for the archive it writes.
    QVERIFY(fs::exists(dist / ArchiverFileName));
  }

  void init() {
    dir = std::make_unique<TempDir>();
    start = dir->path() / "start";
    base = dir->path() / "game" / "baseq3";
    sarge = base / "models" / "players" / "sarge";
    // A model config whose codes "up" and "s1" are the ones put into PartCodes and SlotCodes
    // below.
    PutFile(start / "cfgfiles" / "sarge.cfg", ":upupper\r\n#s1body\r\nups1u_torso,\r\n");
    // The bot templates the bot window's Accept works from.
    fs::copy(dist / "aifiles", start / "aifiles", fs::copy_options::recursive);
    WriteSettings(start, Settings{base.string(), dist.string(), "Ann", "a@b", ""});
    PutFile(sarge / "body.tga", Tga(64, 64));
    // Listed despite the upper-case extension; legs.jpg and the .skin file are not listed, as
    // opensWithItsControlsInPlaceAndNothingChosen expects.
    PutFile(sarge / "Wide.TGA", Tga(8, 4));
    // Listed like any .tga, but the preview cannot decode it.
    PutFile(sarge / "broken.tga", "not a picture");
    PutFile(sarge / "legs.jpg", "not listed");
    PutFile(sarge / "upper_rusty.skin", "u_torso,body.tga\r\n");

    // StartUp runs on a reset state; the assignments after it replace what it set in these fields.
    state = WizardState{};
    StartUp(state, start);
    state.BaseDir = base.string();
    state.ArchiverDir = dist.string();
    state.AuthorName = "Ann";
    state.AuthorEmail = "a@b";
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    state.SkinName = "rusty";
    // Slot 0 of the upper part uses body.tga, which is why body.tga appears in the list, the
    // archive and the summary.
    state.PartCodes[0] = "up";
    state.PartNames[0] = "upper";
    state.SlotCodes[0] = "s1";
    state.SlotImages[0] = "body.tga";
  }

  void cleanup() {
    summaries.clear();
    // Windows from one test would otherwise stay open into the next and break its OpenWindowNames
    // checks; they close before their directory is deleted.
    test::CloseAllWindows();
    dir.reset();
  }

  void opensWithItsControlsInPlaceAndNothingChosen() {
    // Opening the window must clear a description left from an earlier skin, as checked below.
    state.ExtraDescription = "from an earlier skin";
    Final* final = openFinal();
    QVERIFY(final);
    QCOMPARE(final->windowTitle(), QStringLiteral("Skin creation complete"));
    // The window's design size, 525 twips taller for "Try in game" and "Showcase picture".
    QCOMPARE(final->size(), QSize(TwipsToPixels(7155), TwipsToPixels(6015)));
    QCOMPARE(Child<QLabel>(final, "Label1")->text(),
             QStringLiteral("The .skin files have been created.  Please select the file you wish "
                            "to use as your 64X64 TGA icon file from the list below:"));
    auto* files = Child<FileList>(final, "File1");
    // Only .tga files of any case, in case-insensitive order, and no entry selected.
    QCOMPARE(files->fileNames(), (QStringList{"body.tga", "broken.tga", "Wide.TGA"}));
    QCOMPARE(files->fileName(), QString());
    QCOMPARE(state.ExtraDescription, std::string());

    struct Place {
      const char* name;
      QRect twips;
    };
    // Design positions in twips; TwipsRect turns each into pixels, the same way the window is
    // expected to.
    const Place places[] = {
        {"Label1", {120, 90, 6675, 945}},     {"File1", {120, 1110, 2595, 2430}},
        {"myimage", {450, 3720, 1485, 1485}}, {"Label2", {2820, 1170, 3945, 615}},
        {"Frame2", {2820, 1890, 1935, 1335}}, {"Option1", {120, 390, 1185, 195}},
        {"Option2", {120, 690, 1695, 195}},   {"Option3", {120, 990, 1665, 195}},
        {"Frame1", {4860, 1890, 1935, 1335}}, {"Check2", {4920, 2190, 1725, 345}},
        {"Check4", {4920, 2520, 1785, 345}},  {"Command3", {2910, 3510, 1785, 465}},
        {"Check3", {5010, 3600, 1755, 315}},  {"Command2", {3300, 4320, 1185, 435}},
        {"Command1", {5370, 4320, 1185, 435}},
    };
    for (const auto& place : places) {
      const QRect& t = place.twips;
      QCOMPARE(Child<QWidget>(final, place.name)->geometry(),
               TwipsRect(t.x(), t.y(), t.width(), t.height()));
    }
    QCOMPARE(Child<QRadioButton>(final, "Option2")->parentWidget()->objectName(),
             QStringLiteral("Frame2"));
    // Every caption fits its control whole, whatever this system's font.
    for (const char* name : {"Option1", "Option2", "Option3", "Check2", "Check3", "Check4"}) {
      auto* button = Child<QAbstractButton>(final, name);
      // A caption wider than its button would be cut off on screen.
      QVERIFY2(button->sizeHint().width() <= button->width(), name);
    }
    for (const char* option : {"Option1", "Option2", "Option3"}) {
      QVERIFY(!Child<QRadioButton>(final, option)->isChecked());
    }
    for (const char* check : {"Check1", "Check2", "Check3", "Check4"}) {
      QVERIFY(!Check(final, check)->isChecked());
    }
    QVERIFY(!Check(final, "Check1")->isVisible());
    // The hidden Check1 is the checkbox the bot window ticks or unticks.
    QCOMPARE(final->botFlag(), Check(final, "Check1"));

    // Option buttons form one group; selecting "Don't create PK3" clears the others.
    Click(Child<QRadioButton>(final, "Option2"));
    Click(Child<QRadioButton>(final, "Option3"));
    QVERIFY(!Child<QRadioButton>(final, "Option2")->isChecked());
  }

  void createWithoutAnIconWarnsAndWritesNothing() {
    Final* final = openFinal();
    // With the bot flag ticked, Check3 ticked and a new archive asked for, the only thing missing
    // is the icon.
    final->botFlag()->setChecked(true);
    Check(final, "Check3")->setChecked(true);
    Click(Child<QRadioButton>(final, "Option1"));
    // The warning must come alone, with nothing written and nothing else opened.
    QCOMPARE(create(final), QStringList{"No icon|You have not selected an icon file."});
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    // Check2 is ticked even though the test never ticked it: the ticked bot flag brings the readme
    // with it, and the failed Create does not undo that.
    QVERIFY(Check(final, "Check2")->isChecked());
    QVERIFY(Check(final, "Check3")->isChecked());
    QVERIFY(Child<QRadioButton>(final, "Option1")->isChecked());
    QVERIFY(!fs::exists(icon()));
    QVERIFY(!fs::exists(readme()));
    QVERIFY(!fs::exists(list()));
    // The name stays, since Create stopped before anything that clears it.
    QCOMPARE(state.SkinName, std::string("rusty"));

    // Choosing a file and pressing again goes through, with the readme ticked by the bot.
    chooseIcon(final, QStringLiteral("body.tga"));
    // Option3 writes no list and starts no archiver, so only the icon and the readme are written.
    Click(Child<QRadioButton>(final, "Option3"));
    QCOMPARE(create(final), QStringList());
    // Check3 was ticked, so a successful Create opens Mainform in place of this window.
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    QCOMPARE(ReadmeAfterDate(readme()), ExpectedReadme("", true));
    QVERIFY(!fs::exists(list()));
  }

  // The readme branches of "Create". None of the archive options is selected, so no list is
  // written; afterwards the window has closed and no window is left.
  void createWritesTheIconAndTheReadmeAsChosen_data() {
    QTest::addColumn<bool>("generate");
    QTest::addColumn<bool>("describe");
    QTest::addColumn<bool>("bot");
    QTest::addColumn<QString>("dialog"); // what the user does in the description dialog
    // An empty line10 means the readme's description line stays empty.
    QTest::addColumn<QString>("line10"); // "-" when no readme is written

    QTest::newRow("readme alone") << true << false << false << "" << "";
    QTest::newRow("description typed") << true << true << false << "Red rust, by Ann"
                                       << "Red rust, by Ann";
    QTest::newRow("suggested text accepted") << true << true << false << "accept"
                                             << "Type your description here";
    QTest::newRow("description cancelled") << true << true << false << "cancel" << "";
    QTest::newRow("description closed") << true << true << false << "close" << "";
    QTest::newRow("description without readme") << false << true << false << "" << "-";
    QTest::newRow("no readme") << false << false << false << "" << "-";
    // Even with Check2 and Check4 unticked, a bot makes Create write the readme, with the bot
    // paragraph.
    QTest::newRow("bot forces the readme") << false << false << true << "" << "";
    QTest::newRow("bot with description") << true << true << true << "accept"
                                          << "Type your description here";
  }
  void createWritesTheIconAndTheReadmeAsChosen() {
    QFETCH(bool, generate);
    QFETCH(bool, describe);
    QFETCH(bool, bot);
    QFETCH(QString, dialog);
    QFETCH(QString, line10);

    Final* final = openFinal();
    // An older icon is put in place first, so the comparison below proves that Create overwrote
    // it.
    PutFile(icon(), "an icon of an earlier run");
    Check(final, "Check2")->setChecked(generate);
    Check(final, "Check4")->setChecked(describe);
    final->botFlag()->setChecked(bot);
    chooseIcon(final, QStringLiteral("Wide.TGA"));

    QStringList shown;
    const QStringList boxes = create(final, [&](QWidget* modal) {
      shown << modal->objectName();
      QCOMPARE(modal->windowTitle(), QStringLiteral("Skin description"));
      auto* text = Child<QLineEdit>(modal, "Text1");
      QCOMPARE(text->text(), QStringLiteral("Type your description here"));
      if (dialog == QLatin1String("cancel")) {
        Click(Child<QPushButton>(modal, "Command2"));
      } else if (dialog == QLatin1String("close")) {
        modal->close();
      } else {
        if (dialog != QLatin1String("accept")) {
          text->setText(dialog);
        }
        // Accepting without typing keeps the suggested text, which then becomes the readme's
        // description.
        Click(Child<QPushButton>(modal, "command1"));
      }
    });
    QCOMPARE(boxes, QStringList());
    // The description dialog opens only when both the readme and the description are ticked.
    QCOMPARE(shown, (generate && describe) ? QStringList{"Describe"} : QStringList());
    // Check3 is unticked, so no Mainform follows and every window has closed.
    QCOMPARE(OpenWindowNames(), QStringList());

    QCOMPARE(FileBytes(icon()), Tga(8, 4));
    if (line10 == QLatin1String("-")) {
      QVERIFY(!fs::exists(readme()));
    } else {
      QCOMPARE(ReadmeAfterDate(readme()), ExpectedReadme(ToBytes(line10), bot));
    }
    QVERIFY(!fs::exists(list()));
  }

  void describeKeepsOrDropsTheDescription_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("stillTicked");
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("Accept") << "Accept" << "Rust" << true << "Rust";
    QTest::newRow("Enter") << "Enter" << "Rust" << true << "Rust";
    QTest::newRow("Cancel") << "Cancel" << "" << false << "";
    QTest::newRow("Esc") << "Esc" << "" << false << "";
    QTest::newRow("close box") << "close" << "" << true << "Rust";
  }
  void describeKeepsOrDropsTheDescription() {
    QFETCH(QString, action);
    QFETCH(QString, description);
    QFETCH(bool, stillTicked);
    QFETCH(QString, textAfter);

    QCheckBox addDescription;
    addDescription.setChecked(true);
    state.ExtraDescription = "old";
    // The dialog unticks addDescription on Cancel and Esc, as the rows expect.
    Describe dialog(state, addDescription);
    // Loading clears any earlier description, before the user has done anything.
    dialog.load();
    QCOMPARE(state.ExtraDescription, std::string());
    QCOMPARE(dialog.size(), QSize(TwipsToPixels(4680), TwipsToPixels(3705)));
    QCOMPARE(Child<QLabel>(&dialog, "Label1")->text(),
             QStringLiteral("Please enter your skin description"));
    auto* text = Child<QLineEdit>(&dialog, "Text1");

    WhileModal([&] { dialog.exec(); },
               [&](QWidget*) {
                 text->setText(QStringLiteral("Rust"));
                 // Enter and Esc are sent with the field focused, as they would be while typing.
                 text->setFocus();
                 if (action == QLatin1String("Accept")) {
                   Click(Child<QPushButton>(&dialog, "command1"));
                 } else if (action == QLatin1String("Cancel")) {
                   Click(Child<QPushButton>(&dialog, "Command2"));
                 } else if (action == QLatin1String("Enter")) {
                   QTest::keyClick(text, Qt::Key_Return);
                 } else if (action == QLatin1String("Esc")) {
                   QTest::keyClick(text, Qt::Key_Escape);
                 } else {
                   // The close box keeps the tick and the text in the field but stores no
                   // description, unlike Accept and Enter.
                   dialog.close();
                 }
               });
    QVERIFY(!dialog.isVisible());
    QCOMPARE(FromBytes(state.ExtraDescription), description);
    QCOMPARE(addDescription.isChecked(), stillTicked);
    QCOMPARE(text->text(), textAfter);
  }

  void pakchoiceListsTheArchivesAndKeepsOnlyAConfirmedChoice_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("Confirm a file") << "Confirm" << true << "maps.pk3";
    QTest::newRow("Confirm without a file") << "Confirm" << false << "";
    QTest::newRow("Cancel") << "Cancel" << true << "";
    QTest::newRow("close box") << "close" << true << "";
  }
  void pakchoiceListsTheArchivesAndKeepsOnlyAConfirmedChoice() {
    QFETCH(QString, action);
    QFETCH(bool, select);
    QFETCH(QString, chosen);

    PutFile(base / "maps.pk3", EmptyZip);
    PutFile(base / "OTHER.PK3", EmptyZip);
    PutFile(base / "notes.txt", "");
    // Only .pk3 files directly in the game directory, of any case, are expected; notes.txt and the
    // one in scripts are not listed.
    PutFile(base / "scripts" / "deeper.pk3", EmptyZip);
    state.PackFileName = "from before";
    Pakchoice dialog(state);
    dialog.load();
    // load clears any earlier choice, so nothing confirmed means an empty PackFileName afterwards.
    QCOMPARE(state.PackFileName, std::string());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose existing PK3 file"));
    QCOMPARE(dialog.size(), QSize(TwipsToPixels(3615), TwipsToPixels(3795)));
    auto* files = Child<FileList>(&dialog, "File1");
    QCOMPARE(files->fileNames(), (QStringList{"maps.pk3", "OTHER.PK3"}));

    WhileModal([&] { dialog.exec(); },
               [&](QWidget*) {
                 if (select) {
                   ClickEntry(files, QStringLiteral("maps.pk3"));
                 }
                 if (action == QLatin1String("close")) {
                   dialog.close();
                 } else {
                   const bool confirm = action == QLatin1String("Confirm");
                   Click(Child<QPushButton>(&dialog, confirm ? "Command1" : "Command2"));
                 }
               });
    QVERIFY(!dialog.isVisible());
    // Only Confirm with a selected file keeps a name; Cancel and the close box drop even a
    // selected one.
    QCOMPARE(FromBytes(state.PackFileName), chosen);
  }

  // A bot made in the bot window, the readme it forces and a new archive made by the real
  // archiver, which runs on after the window has closed.
  void createPk3ListsTheSkinsFilesAndTheArchiverPacksThem() {
    Final* final = openFinal();
    // Command3 opens the bot window; accepting it writes the bot and ticks the bot flag.
    WhileModal([&] { Click(Child<QPushButton>(final, "Command3")); },
               [&](QWidget* modal) {
                 QCOMPARE(modal->objectName(), QStringLiteral("bot"));
                 Click(Child<QPushButton>(modal, "Command1"));
               });
    QVERIFY(final->botFlag()->isChecked());
    QVERIFY(fs::exists(base / "scripts" / "rusty.bot"));

    chooseIcon(final, QStringLiteral("body.tga"));
    // Option1 makes a new archive, named skin-sarge-rusty.pk3 in the game directory.
    Click(Child<QRadioButton>(final, "Option1"));
    QCOMPARE(create(final), QStringList());
    QCOMPARE(OpenWindowNames(), QStringList());
    // Before the end the wizard said what it wrote, and where.
    const auto path = [](const fs::path& file) { return QStringLiteral("  ") + PathText(file); };
    const QStringList written{
        "The skin rusty of the model sarge is written:", path(sarge / "upper_rusty.skin"),
        path(icon()), path(readme()), "", "The bot rusty:", path(base / "scripts" / "rusty.bot"),
        path(base / "botfiles" / "bots" / "rusty_c.c"), path(base / "botfiles" / "bots" / "rusty_i.c"),
        path(base / "botfiles" / "bots" / "rusty_t.c"), path(base / "botfiles" / "bots" / "rusty_w.c"),
        "", "The archiver is packing these files into the archive:",
        path(base / "skin-sarge-rusty.pk3")};
    // Exactly one summary was shown, its lines joined by newlines.
    QCOMPARE(summaries, QStringList{written.join('\n')});

    // Paths are relative to the game directory with backslashes, bot files first, then the slot
    // picture, the skin, the readme and the icon as a wildcard over its extension.
    QCOMPARE(FileBytes(list()),
             CrLf({"scripts\\rusty.bot", "botfiles\\bots\\rusty_w.c", "botfiles\\bots\\rusty_i.c",
                   "botfiles\\bots\\rusty_t.c", "botfiles\\bots\\rusty_c.c",
                   "models\\players\\sarge\\body.tga", "models\\players\\sarge\\upper_rusty.skin",
                   "models\\players\\sarge\\readme_rusty.txt", "models\\players\\sarge\\icon_rusty.*"}));
    QCOMPARE(ReadmeAfterDate(readme()), ExpectedReadme("", true));
    const QStringList expected{"botfiles/bots/rusty_c.c",         "botfiles/bots/rusty_i.c",
                               "botfiles/bots/rusty_t.c",         "botfiles/bots/rusty_w.c",
                               "models/players/sarge/body.tga",   "models/players/sarge/icon_rusty.tga",
                               "models/players/sarge/readme_rusty.txt",
                               "models/players/sarge/upper_rusty.skin", "scripts/rusty.bot"};
    // Polled for up to 20 seconds because the archiver runs on after the window has closed; the
    // wildcard entry has become icon_rusty.tga.
    QTRY_COMPARE_WITH_TIMEOUT(ArchiveEntries(base / "skin-sarge-rusty.pk3"), expected, 20000);
  }

  // The summary after "Create" says what was written where; its folder button opens the
  // skin's folder and leaves it open, Enter closes it, and then the program ends.
  void theSummaryAfterCreateOpensTheSkinsFolder() {
    UrlCatcher catcher;
    // File URLs now go to the catcher rather than to the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    Final* final = openFinal();
    chooseIcon(final, QStringLiteral("body.tga"));
    QStringList seen;
    WhileModal([&] { Click(Child<QPushButton>(final, "Command1")); },
               [&](QWidget* modal) {
                 seen << modal->objectName();
                 QCOMPARE(modal->windowTitle(), QStringLiteral("Skin created"));
                 auto* folder = Child<QPushButton>(modal, "OpenSkinFolder");
                 QCOMPARE(QAccessible::queryAccessibleInterface(folder)->text(QAccessible::Name),
                          QStringLiteral("Open Skin Folder"));
                 // Only the skin folder is offered, not the game folder.
                 QVERIFY(!modal->findChild<QPushButton*>(QStringLiteral("OpenGameFolder")));
                 auto* files = Child<QWidget>(modal, "Files");
                 QCOMPARE(QAccessible::queryAccessibleInterface(files)->text(QAccessible::Name),
                          QStringLiteral("What \"Create\" wrote, and where:"));
                 folder->setFocus();
                 QTest::keyClick(folder, Qt::Key_Return);
                 // Opening the folder leaves the summary open; only its OK button closes it.
                 QVERIFY(modal->isVisible());
                 QTest::keyClick(Child<QPushButton>(modal, "OkButton"), Qt::Key_Return);
               });
    // Removed before the catcher, a local, goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    test::Settle();
    QCOMPARE(seen, QStringList{"Summary"});
    // Exactly one URL was opened: the model directory.
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(PathText(sarge))});
    QCOMPARE(OpenWindowNames(), QStringList());
  }

  // The bot window's Cancel after an Accept takes the bot out of the readme and the list;
  // the files written by the Accept stay.
  void aCancelledSecondBotLeavesTheBotOut() {
    Final* final = openFinal();
    // The first pass accepts the bot and the second cancels it, unticking the flag.
    for (const char* button : {"Command1", "Command2"}) {
      WhileModal([&] { Click(Child<QPushButton>(final, "Command3")); },
                 [&](QWidget* modal) { Click(Child<QPushButton>(modal, button)); });
    }
    QVERIFY(!final->botFlag()->isChecked());
    // The files written by the first Accept are left on disk.
    QVERIFY(fs::exists(base / "scripts" / "rusty.bot"));
    // The archiver is missing: it cannot be started, and the window stays open.
    state.ArchiverDir = (dir->path() / "no archiver here").string();
    Check(final, "Check2")->setChecked(true);
    chooseIcon(final, QStringLiteral("body.tga"));
    Click(Child<QRadioButton>(final, "Option1"));
    const QStringList boxes = create(final);
    QCOMPARE(boxes.size(), 1);
    // The error names the archiver's path inside that directory.
    QVERIFY(boxes.first().startsWith(QStringLiteral("File error|The file ") +
                                     PathText(fs::path(state.ArchiverDir) / ArchiverFileName)));
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    // The readme, written before the archiver's start failed, has no bot paragraph.
    QCOMPARE(ReadmeAfterDate(readme()), ExpectedReadme("", false));
    // The list is still written, without the bot's files.
    QCOMPARE(FileBytes(list()),
             CrLf({"models\\players\\sarge\\body.tga", "models\\players\\sarge\\upper_rusty.skin",
                   "models\\players\\sarge\\readme_rusty.txt", "models\\players\\sarge\\icon_rusty.*"}));
  }

  // The game reads a bot's name up to the first blank: such a bot could never join a game,
  // so no bot window opens and nothing is written. The skin itself goes on as before.
  void aSkinNameWithABlankMakesNoBot() {
    state.SkinName = "Rust & Bone";
    Final* final = openFinal();
    QStringList seen;
    WhileModal([&] { Click(Child<QPushButton>(final, "Command3")); },
               [&](QWidget* modal) {
                 auto* box = qobject_cast<QMessageBox*>(modal);
                 seen << (box ? box->windowTitle() + QLatin1Char('|') + box->text() : modal->objectName());
                 // close() returns bool and click() returns void, so the cast gives both branches
                 // of the conditional the type void.
                 box ? box->button(QMessageBox::Ok)->click() : static_cast<void>(modal->close());
               });
    QCOMPARE(seen, QStringList{"No bot for this name|The game reads a bot's name only up to the "
                               "first blank, so a bot named \"Rust & Bone\" could never join a "
                               "game. The skin itself is not affected. To make it a bot, go back "
                               "and give the skin a name without blanks."});
    QVERIFY(!final->botFlag()->isChecked());
    // Neither folder a bot's files go into was created.
    QVERIFY(!fs::exists(base / "scripts"));
    QVERIFY(!fs::exists(base / "botfiles"));
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});

    chooseIcon(final, QStringLiteral("body.tga"));
    Check(final, "Check2")->setChecked(true);
    // None of the archive options is selected, so Create writes the icon and the readme and stops
    // there.
    QCOMPARE(create(final), QStringList());
    // The blanks stay in the skin's own file names.
    QVERIFY(fs::exists(sarge / "icon_Rust & Bone.tga"));
    QVERIFY(fs::exists(sarge / "readme_Rust & Bone.txt"));
  }

  void addToExistingAsksForTheArchiveAfterTheReadme() {
    PutFile(base / "maps.pk3", EmptyZip);
    Final* final = openFinal();
    Check(final, "Check2")->setChecked(true);
    chooseIcon(final, QStringLiteral("body.tga"));
    Click(Child<QRadioButton>(final, "Option2"));
    bool readmeBefore = false;
    // Set opposite to the expected values, so the checks below also prove that the handler ran.
    bool listBefore = true;
    const QStringList boxes = create(final, [&](QWidget* modal) {
      QCOMPARE(modal->objectName(), QStringLiteral("pakchoice"));
      readmeBefore = fs::exists(readme());
      listBefore = fs::exists(list());
      ClickEntry(Child<FileList>(modal, "File1"), QStringLiteral("maps.pk3"));
      Click(Child<QPushButton>(modal, "Command1"));
    });
    QCOMPARE(boxes, QStringList());
    QVERIFY(readmeBefore);
    // The archive is asked for after the readme is written and before the list is.
    QVERIFY(!listBefore);
    QCOMPARE(OpenWindowNames(), QStringList());
    // The confirmed name stays in the state.
    QCOMPARE(state.PackFileName, std::string("maps.pk3"));
    // The existing archive gains the skin's files; there is no bot, so no bot files.
    QTRY_COMPARE_WITH_TIMEOUT(ArchiveEntries(base / "maps.pk3"),
                              (QStringList{"models/players/sarge/body.tga",
                                           "models/players/sarge/icon_rusty.tga",
                                           "models/players/sarge/readme_rusty.txt",
                                           "models/players/sarge/upper_rusty.skin"}),
                              20000);
  }

  void addToExistingWithoutAChoiceStartsNoArchiverAndStaysOpen_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("Confirm without a file") << "Confirm";
  }
  void addToExistingWithoutAChoiceStartsNoArchiverAndStaysOpen() {
    QFETCH(QString, action);
    PutFile(base / "maps.pk3", EmptyZip);
    Final* final = openFinal();
    Check(final, "Check2")->setChecked(true);
    chooseIcon(final, QStringLiteral("body.tga"));
    Click(Child<QRadioButton>(final, "Option2"));
    const QStringList boxes = create(final, [&](QWidget* modal) {
      if (action == QLatin1String("close")) {
        modal->close();
      } else {
        // Confirm is pressed with no file selected, so all three rows leave no choice.
        Click(Child<QPushButton>(modal, action == QLatin1String("Confirm") ? "Command1" : "Command2"));
      }
    });
    QCOMPARE(boxes.size(), 1);
    // Each way of leaving without a choice gives the same single box.
    QVERIFY(boxes.first().startsWith(QStringLiteral("No PK3 file|You have not chosen a PK3 file")));
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    QVERIFY(Child<QRadioButton>(final, "Option2")->isChecked());
    // The icon and the readme stay written; neither the list nor the archive is touched.
    QVERIFY(fs::exists(icon()));
    QVERIFY(fs::exists(readme()));
    QVERIFY(!fs::exists(list()));
    // The archive's bytes are unchanged.
    QCOMPARE(FileBytes(base / "maps.pk3"), EmptyZip);
  }

  // "Create PK3" over an archive of the same name that holds a bot, a readme and a team skin
  // packed earlier: the question names what the new archive would drop, and nothing goes
  // unasked. Keep them adds the skin's files to the archive; Cancel makes no archive.
  void createPk3OverAnArchiveThatWouldLoseFilesAsksFirst_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("Replace") << "Replace";
    QTest::newRow("Keep them (Enter)") << "Keep";
    QTest::newRow("Cancel (Esc)") << "Cancel";
  }
  void createPk3OverAnArchiveThatWouldLoseFilesAsksFirst() {
    QFETCH(QString, answer);
    const fs::path archive = base / "skin-sarge-rusty.pk3";
    // An old archive with a folder entry, two files the new archive also holds, and three it would
    // not hold.
    test::MakeArchive(archive, {{"models/players/sarge/", ""},
                                {"models/players/sarge/body.tga", "old picture"},
                                {"scripts/rusty.bot", "old bot"},
                                {"models/players/sarge/upper_rusty.skin", "old skin"},
                                {"models/players/sarge/readme_rusty.txt", "old readme"},
                                {"models/players/sarge/upper_rusty_red.skin", "team skin"}});
    // Kept to show that Cancel leaves the archive untouched byte for byte.
    const std::string before = FileBytes(archive);
    Final* final = openFinal();
    chooseIcon(final, QStringLiteral("body.tga"));
    Click(Child<QRadioButton>(final, "Option1"));
    QStringList dropped;
    QString listName;
    const QStringList boxes = create(final, [&](QWidget* modal) {
      QCOMPARE(modal->objectName(), QStringLiteral("ExistingArchive"));
      // The question comes before the list is written.
      QVERIFY(!fs::exists(list()));
      auto* rows = Child<QListWidget>(modal, "DroppedList");
      for (int i = 0; i < rows->count(); ++i) {
        dropped << rows->item(i)->text();
      }
      listName = QAccessible::queryAccessibleInterface(rows)->text(QAccessible::Name);
      if (answer == QLatin1String("Replace")) {
        Click(Child<QPushButton>(modal, "ReplaceButton"));
      } else {
        // Enter answers with keeping and Esc with cancelling.
        QTest::keyClick(modal, answer == QLatin1String("Keep") ? Qt::Key_Return : Qt::Key_Escape);
      }
    });
    QCOMPARE(boxes, QStringList());
    // Entries the new archive holds too, and folders, are not named.
    QCOMPARE(dropped, (QStringList{"scripts/rusty.bot", "models/players/sarge/readme_rusty.txt",
                                   "models/players/sarge/upper_rusty_red.skin"}));
    QCOMPARE(listName, QStringLiteral("Files the new archive would drop"));
    // No readme, since Check2 is not ticked, and no bot: the new archive holds just these three.
    const QStringList made{"models/players/sarge/body.tga", "models/players/sarge/icon_rusty.tga",
                           "models/players/sarge/upper_rusty.skin"};
    if (answer == QLatin1String("Cancel")) {
      QCOMPARE(OpenWindowNames(), QStringList{"Final"});
      QVERIFY(Child<QRadioButton>(final, "Option1")->isChecked());
      QVERIFY(!fs::exists(list()));
      QCOMPARE(FileBytes(archive), before);
      // After Cancel no archive is made and the window stays with its option chosen.
      return;
    }
    QCOMPARE(OpenWindowNames(), QStringList());
    QStringList expected = made;
    if (answer == QLatin1String("Keep")) {
      // Keeping adds the old archive's extra entries, its folder entry among them; sorted, since
      // ArchiveEntries sorts.
      expected << "models/players/sarge/" << "models/players/sarge/readme_rusty.txt"
               << "models/players/sarge/upper_rusty_red.skin" << "scripts/rusty.bot";
      expected.sort();
    }
    QTRY_COMPARE_WITH_TIMEOUT(ArchiveEntries(archive), expected, 20000);
  }

  // A file of that name that is no archive: the question says so and offers no keeping.
  void createPk3OverAFileThatIsNoArchiveAsksBeforeReplacingIt() {
    const fs::path archive = base / "skin-sarge-rusty.pk3";
    PutFile(archive, "not an archive");
    Final* final = openFinal();
    chooseIcon(final, QStringLiteral("body.tga"));
    Click(Child<QRadioButton>(final, "Option1"));
    QString heading;
    bool keepOffered = true;
    QCOMPARE(create(final,
                    [&](QWidget* modal) {
                      heading = Child<QLabel>(modal, "Heading")->text();
                      // No Keep button is offered when the file cannot be read as an archive.
                      keepOffered = modal->findChild<QPushButton*>(QStringLiteral("KeepButton")) != nullptr;
                      Click(Child<QPushButton>(modal, "ReplaceButton"));
                    }),
             QStringList());
    // The heading starts with the file's path and the reason it cannot be read; on failure the
    // whole heading is printed.
    QVERIFY2(heading.startsWith(PathText(archive) +
                                QStringLiteral(" exists and cannot be read as an archive (")),
             qPrintable(heading));
    QVERIFY(!keepOffered);
    QTRY_COMPARE_WITH_TIMEOUT(ArchiveEntries(archive),
                              (QStringList{"models/players/sarge/body.tga",
                                           "models/players/sarge/icon_rusty.tga",
                                           "models/players/sarge/upper_rusty.skin"}),
                              20000);
  }

  // An archive that would lose nothing is made anew without a question, as before.
  void createPk3OverAnArchiveThatLosesNothingAsksNothing() {
    const fs::path archive = base / "skin-sarge-rusty.pk3";
    // Its only entry is one the new archive holds too, so nothing would be lost.
    test::MakeArchive(archive, {{"models/players/sarge/body.tga", "old picture"}});
    Final* final = openFinal();
    chooseIcon(final, QStringLiteral("body.tga"));
    Click(Child<QRadioButton>(final, "Option1"));
    // No handler is given, so any question shown would be closed with a warning and this test
    // would fail.
    QCOMPARE(create(final), QStringList());
    QCOMPARE(OpenWindowNames(), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(ArchiveEntries(archive),
                              (QStringList{"models/players/sarge/body.tga",
                                           "models/players/sarge/icon_rusty.tga",
                                           "models/players/sarge/upper_rusty.skin"}),
                              20000);
  }

  void aFileThatCannotBeWrittenKeepsTheWindowOpenForAnotherTry() {
    PutFile(readme(), "old readme\r\n");
    // Read permission only, so writing the readme fails.
    fs::permissions(readme(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Final* final = openFinal();
    Check(final, "Check2")->setChecked(true);
    Check(final, "Check3")->setChecked(true);
    chooseIcon(final, QStringLiteral("body.tga"));
    const QStringList boxes = create(final);
    QCOMPARE(boxes.size(), 1);
    // The error names the readme that could not be written.
    QVERIFY(boxes.first().startsWith(QStringLiteral("File error|The file ") + PathText(readme())));
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    QCOMPARE(FileBytes(readme()), std::string("old readme\r\n"));
    QVERIFY(Check(final, "Check2")->isChecked());
    // The window stays with its choices and the skin name, ready for another try.
    QCOMPARE(state.SkinName, std::string("rusty"));

    // With owner write restored, the same Create succeeds; Check3 then opens Mainform.
    fs::permissions(readme(), fs::perms::owner_write, fs::perm_options::add);
    QCOMPARE(create(final), QStringList());
    QCOMPARE(ReadmeAfterDate(readme()), ExpectedReadme("", false));
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
  }

  void createAnotherSkinReturnsToModelSelectionWithNoModelAndNoName() {
    Final* final = openFinal();
    Check(final, "Check3")->setChecked(true);
    chooseIcon(final, QStringLiteral("body.tga"));
    QCOMPARE(create(final), QStringList());
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    // Returning for another skin clears the name, and the model selection shows none.
    QCOMPARE(state.SkinName, std::string());
    auto* mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    QCOMPARE(Child<QLabel>(mainform, "selectedmodel")->text(), QStringLiteral("None Selected"));
    QCOMPARE(Child<QLineEdit>(mainform, "Text1")->text(), QString());
    // The icon is the copy of the 64 x 64 body.tga chosen.
    QCOMPARE(FileBytes(icon()), Tga(64, 64));
  }

  void backReturnsToTheFirstImageSlot() {
    // Starts past the first slot to show that Back resets SlotIndex to 0.
    state.SlotIndex = 1;
    Final* final = openFinal();
    Click(Child<QPushButton>(final, "Command2"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
    QCOMPARE(state.SlotIndex, 0);
    QVERIFY(Child<QLabel>(OpenWindow<Addimage>(QStringLiteral("Addimage")), "Label1")
                ->text()
                .endsWith(QStringLiteral("(File  1 of  1).")));
    QVERIFY(!fs::exists(icon()));
  }

  // "Create" checks the skin before an archive is made, and before anything is written:
  // nothing found goes straight on; warnings and errors are listed with "Create" and
  // "Back", and "Back" leaves everything as it was.
  void createChecksTheSkinBeforeAnArchive_data() {
    // "whole" is writeWholeSkin alone; "teams" adds the team variants; the last two remove the
    // head skin or the head model.
    QTest::addColumn<QString>("skin");    // "whole", "teams", "no head skin" or "no model"
    QTest::addColumn<QString>("iconFile");
    QTest::addColumn<QString>("option");  // the archive option
    QTest::addColumn<QString>("answer");  // "Create", "Back", "Enter" or "" for no report
    QTest::addColumn<QString>("heading"); // the report's heading, from its start
    QTest::addColumn<QString>("finding"); // the first finding, from its start

    QTest::newRow("nothing found") << "teams" << "clean.tga" << "Option1" << "" << "" << "";
    // Without team variants, team games show the model's own team skins.
    QTest::newRow("no team variants, Create")
        << "whole" << "clean.tga" << "Option1" << "Create"
        << "The game will load this skin, but not quite as painted:"
        << "Warning: models/players/sarge/upper_rusty_red.skin: is missing, as are the other "
           "parts' red files: in team games a red player wears the model's own red skin";
    // The icon's finding names the file chosen and where "Create" copies it (%1: the
    // model directory).
    QTest::newRow("warnings, Create")
        << "whole" << "Wide.TGA" << "Option1" << "Create"
        << "The game will load this skin, but not quite as painted:"
        << "Warning: %1/Wide.TGA (copied to models/players/sarge/icon_rusty.tga): is 8 x 4 "
           "pixels: the game shows icons";
    QTest::newRow("warnings, Enter creates")
        << "whole" << "Wide.TGA" << "Option1" << "Enter"
        << "The game will load this skin, but not quite as painted:" << "Warning:";
    QTest::newRow("warnings, Back") << "whole" << "Wide.TGA" << "Option1" << "Back"
                                    << "The game will load this skin, but not quite as painted:"
                                    << "Warning:";
    QTest::newRow("errors, Back")
        << "no head skin" << "clean.tga" << "Option1" << "Back"
        << "The game will not load this skin as painted:"
        << "Error: models/players/sarge/head_rusty.skin: is missing: the game rejects the whole skin";
    // On an error report Enter goes back, while on a warnings-only report it creates.
    QTest::newRow("errors, Enter goes back") << "no head skin" << "clean.tga" << "Option1" << "Enter"
                                             << "The game will not load this skin as painted:" << "Error:";
    QTest::newRow("errors, Create anyway") << "no head skin" << "clean.tga" << "Option1" << "Create"
                                           << "The game will not load this skin as painted:" << "Error:";
    // Without head.md3 the skin cannot be checked at all, so no finding is compared.
    QTest::newRow("cannot check, Create")
        << "no model" << "clean.tga" << "Option1" << "Create"
        << "The skin could not be checked: the game has no player model \"sarge\"" << "";
    // Option3 makes no archive, so no report appears even with errors.
    QTest::newRow("errors without an archive") << "no head skin" << "clean.tga" << "Option3" << "" << "" << "";
  }
  void createChecksTheSkinBeforeAnArchive() {
    QFETCH(QString, skin);
    QFETCH(QString, iconFile);
    QFETCH(QString, option);
    QFETCH(QString, answer);
    QFETCH(QString, heading);
    QFETCH(QString, finding);
    // Every row starts from a skin that lacks only team variants and possibly a good icon.
    writeWholeSkin();
    if (skin == QLatin1String("teams")) {
      writeTeamVariants();
    } else if (skin == QLatin1String("no head skin")) {
      fs::remove(sarge / "head_rusty.skin");
    } else if (skin == QLatin1String("no model")) {
      fs::remove(sarge / "head.md3");
    }
    Final* final = openFinal();
    chooseIcon(final, iconFile);
    // Each row selects its archive option by its object name.
    Click(Child<QRadioButton>(final, ToBytes(option).c_str()));

    QStringList shown;
    QStringList boxes;
    WhileModal([&] { Click(Child<QPushButton>(final, "Command1")); },
               [&](QWidget* modal) {
                 // Message boxes are recorded and closed; every row expects none.
                 if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                   boxes << box->text();
                   box->close();
                   return;
                 }
                 if (modal->objectName() == QLatin1String("Summary")) {
                   Click(Child<QPushButton>(modal, "OkButton"));
                   return;
                 }
                 QCOMPARE(modal->objectName(), QStringLiteral("CheckReport"));
                 QCOMPARE(modal->windowTitle(), QStringLiteral("Skin check"));
                 shown << Child<QLabel>(modal, "Heading")->text();
                 auto* findings = Child<QListWidget>(modal, "Findings");
                 if (!finding.isEmpty()) {
                   QVERIFY(findings->count() > 0);
                   // %1 stands for the model directory, since the icon finding names the chosen
                   // file by its full path.
                   const QString expected = finding.contains(QLatin1String("%1"))
                                                ? finding.arg(PathText(sarge))
                                                : finding;
                   QVERIFY2(findings->item(0)->text().startsWith(expected),
                            qPrintable(findings->item(0)->text()));
                 }
                 if (answer == QLatin1String("Enter")) {
                   QTest::keyClick(modal, Qt::Key_Return);
                 } else {
                   Click(Child<QPushButton>(modal, answer == QLatin1String("Create") ? "CreateButton"
                                                                                      : "BackButton"));
                 }
               });
    test::Settle();
    QCOMPARE(boxes, QStringList());
    QCOMPARE(shown.size(), answer.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
      QVERIFY2(shown.first().startsWith(heading), qPrintable(shown.first()));
    }
    // Created unless the answer was Back, or Enter on an error report: "errors, Enter goes back"
    // is not created, "warnings, Enter creates" is.
    const bool created = answer != QLatin1String("Back") &&
                         !(answer == QLatin1String("Enter") && skin == QLatin1String("no head skin"));
    QCOMPARE(OpenWindowNames(), created ? QStringList() : QStringList{"Final"});
    QCOMPARE(fs::exists(icon()), created);
    // The list is written for any archive option but Option3.
    QCOMPARE(fs::exists(list()), created && option != QLatin1String("Option3"));
    if (created && option == QLatin1String("Option1")) {
      // Creating with Option1 must end with the archiver writing the archive.
      QTRY_VERIFY_WITH_TIMEOUT(fs::exists(base / "skin-sarge-rusty.pk3"), 20000);
    }
    if (!created) {
      // Going back keeps the chosen option and the chosen icon.
      QVERIFY(Child<QRadioButton>(final, ToBytes(option).c_str())->isChecked());
      QCOMPARE(Child<FileList>(final, "File1")->fileName(), iconFile);
    }
  }

  // "Check skin" shows the report at any time, with Close, and writes nothing.
  void checkSkinShowsTheReportAtAnyTime() {
    writeWholeSkin();
    writeTeamVariants();
    Final* final = openFinal();
    auto* check = Child<QPushButton>(final, "CheckButton");
    QCOMPARE(check->text(), QStringLiteral("Check skin"));
    QCOMPARE(check->geometry(), TwipsRect(5370, 4845, 1185, 435));
    // Its bottom edge is inside the window, so the button is not cut off.
    QVERIFY(check->geometry().bottom() < final->height());
    // Reached by Tab right after "Create", and named for screen readers by its caption.
    QCOMPARE(Child<QPushButton>(final, "Command1")->nextInFocusChain(), check);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(check);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Check skin"));

    // The report as "heading|list label|list's accessible name|rows", the rows as the
    // accessibility bus reports them.
    const auto report = [&] {
      QString heading;
      QString label;
      QString listName;
      QStringList rows;
      WhileModal([&] { Click(check); },
                 [&](QWidget* modal) {
                   heading = Child<QLabel>(modal, "Heading")->text();
                   auto* files = Child<QLabel>(modal, "FilesLabel");
                   // The label counts only when visible, so an error report gives an empty field
                   // here.
                   label = files->isVisibleTo(modal) ? files->text() : QString();
                   auto* findings = Child<QListWidget>(modal, "Findings");
                   QAccessibleInterface* list = QAccessible::queryAccessibleInterface(findings);
                   listName = list->text(QAccessible::Name);
                   for (int i = 0; i < list->childCount(); ++i) {
                     rows << list->child(i)->text(QAccessible::Name);
                   }
                   // A report opened by Check skin offers only Close, never Create.
                   QVERIFY(!modal->findChild<QPushButton*>(QStringLiteral("CreateButton")));
                   QTest::keyClick(modal, Qt::Key_Escape);
                 });
      test::Settle();
      return QStringList{heading, label, listName, rows.join(QLatin1Char('|'))}.join(
          QLatin1Char('|'));
    };
    // No icon chosen and none in place yet, so none for the teams either.
    const QString missing = report();
    // Nothing is chosen and no icon is in place, so the icon is an error and the team icons are
    // warnings.
    QVERIFY2(missing.startsWith(QStringLiteral(
                 "The game will not load this skin as painted:||Findings|"
                 "Error: models/players/sarge/icon_rusty.tga: is missing: the "
                 "game rejects the whole skin and shows its default model instead.|"
                 "Warning: models/players/sarge/rusty/icon_red.tga: is missing")),
             qPrintable(missing));
    // A clean report lists the files it judged in every mode, the chosen icon by its own name
    // and where it goes (for the teams too).
    chooseIcon(final, QStringLiteral("clean.tga"));
    // The files judged, in order: animation, the three parts with the slot picture after the head
    // skin, the icon, then each team's three skins and icon; %1 is the model directory.
    QCOMPARE(report(), QStringLiteral("The skin checks clean: the game will load it as painted.|"
                                      "Files checked:|Files checked|"
                                      "models/players/sarge/animation.cfg|"
                                      "models/players/sarge/head_rusty.skin|"
                                      "models/players/sarge/body.tga|"
                                      "models/players/sarge/upper_rusty.skin|"
                                      "models/players/sarge/lower_rusty.skin|"
                                      "%1/clean.tga (copied to models/players/sarge/icon_rusty.tga)|"
                                      "models/players/sarge/rusty/head_red.skin|"
                                      "models/players/sarge/upper_rusty_red.skin|"
                                      "models/players/sarge/lower_rusty_red.skin|"
                                      "%1/clean.tga (copied to models/players/sarge/rusty/icon_red.tga)|"
                                      "models/players/sarge/rusty/head_blue.skin|"
                                      "models/players/sarge/upper_rusty_blue.skin|"
                                      "models/players/sarge/lower_rusty_blue.skin|"
                                      "%1/clean.tga (copied to models/players/sarge/rusty/icon_blue.tga)")
                           .arg(PathText(sarge)));
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    // Checking writes neither the icon nor the list.
    QVERIFY(!fs::exists(icon()));
    QVERIFY(!fs::exists(list()));
  }

  // The open report follows the files it judged: a picture saved anew (spoilt, then
  // mended in the painter's editor) shows in it at once, its default button with it.
  void theOpenReportFollowsAPictureSavedAnew() {
    writeWholeSkin();
    writeTeamVariants();
    Final* final = openFinal();
    chooseIcon(final, QStringLiteral("clean.tga"));
    QString before;
    QString spoilt;
    QString mended;
    WhileModal([&] { Click(Child<QPushButton>(final, "CheckButton")); },
               [&](QWidget* modal) {
                 auto* heading = Child<QLabel>(modal, "Heading");
                 before = heading->text();
                 // body.tga is spoilt in place while the report is open.
                 PutFile(sarge / "body.tga", "not a picture");
                 // The report must update by itself within a second.
                 QTRY_VERIFY_WITH_TIMEOUT(heading->text() != before, 1000);
                 spoilt = heading->text() + QLatin1Char('|') +
                          Child<QListWidget>(modal, "Findings")->item(0)->text();
                 // Writing a new file and renaming it over body.tga replaces the file rather than
                 // rewriting it, as an editor's save may; the report must follow that too.
                 PutFile(sarge / "body.tga.saving", Tga(64, 64));
                 fs::rename(sarge / "body.tga.saving", sarge / "body.tga");
                 QTRY_VERIFY_WITH_TIMEOUT(heading->text() == before, 1000);
                 // Row 2 is body.tga in the clean listing (animation.cfg, head_rusty.skin,
                 // body.tga), back as a plain file name.
                 mended = Child<QListWidget>(modal, "Findings")->item(2)->text();
                 QTest::keyClick(modal, Qt::Key_Escape);
               });
    test::Settle();
    QCOMPARE(before, QStringLiteral("The skin checks clean: the game will load it as painted."));
    QVERIFY2(spoilt.startsWith(QStringLiteral("The game will not load this skin as painted:|"
                                              "Error: models/players/sarge/body.tga: ")),
             qPrintable(spoilt));
    QCOMPARE(mended, QStringLiteral("models/players/sarge/body.tga"));
  }

  void thePreviewStretchesEachClickedPictureIntoTheSquare() {
    Final* final = openFinal();
    auto* image = Child<QLabel>(final, "myimage");
    const QSize square = image->size();
    // The preview square is expected to be 99 x 99 pixels and to stretch its picture to fill it.
    QCOMPARE(square, QSize(99, 99));
    QVERIFY(image->hasScaledContents());

    QStringList boxes = test::Boxes([&] { chooseIcon(final, QStringLiteral("Wide.TGA")); });
    // The pixmap keeps the picture's own 8 x 4 size; only its display is stretched, and the
    // label's size does not change.
    QCOMPARE(image->pixmap().size(), QSize(8, 4));
    QCOMPARE(image->size(), square);

    boxes += test::Boxes([&] { chooseIcon(final, QStringLiteral("body.tga")); });
    QCOMPARE(image->pixmap().size(), QSize(64, 64));
    QCOMPARE(image->size(), square);

    // A file the decoder cannot read leaves the square empty, without a message.
    boxes += test::Boxes([&] { chooseIcon(final, QStringLiteral("broken.tga")); });
    // An undecodable file leaves no pixmap.
    QVERIFY(image->pixmap().isNull());
    QCOMPARE(image->size(), square);
    // None of the three choices showed a message box.
    QCOMPARE(boxes, QStringList());
    // The window's design size, 525 twips taller for "Try in game" and "Showcase picture".
    QCOMPARE(final->size(), QSize(TwipsToPixels(7155), TwipsToPixels(6015)));
  }
};

} // namespace vendrimoor

// Creates the QApplication the windows need and runs each private slot, feeding every _data slot's
// rows to its test.
QTEST_MAIN(vendrimoor::CompletionTest)
#include "CompletionTest.moc"
