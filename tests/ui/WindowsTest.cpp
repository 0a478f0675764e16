/*
 * Tests the skin wizard's real windows: Setup, model selection (Mainform), image selection
 * (Addimage), the shader and preview dialogs and the hand-over between them. init builds a fresh
 * start directory and game directory under a temporary tree and runs StartUp on a cleared
 * WizardState. Each test then opens a window through the Show functions, which share that state,
 * and works its child widgets by objectName. Modal boxes are answered through Boxes or WhileModal,
 * and the test checks the open windows, the state fields and the files written. cleanup closes
 * every top-level window and removes the tree, so no test sees another's windows or files.
 */
#include "app/StartUp.h"
#include "skin/ModelDescription.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "TestPictures.h"
#include "ui/Addimage.h"
#include "ui/Mainform.h"
#include "ui/Preview.h"
#include "ui/Setup.h"
#include "ui/ShaderSelect.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/DriveList.h"
#include "ui/controls/FileList.h"
#include "UiTestSupport.h"
#include "support/TestPlayer.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace vendrimoor {

using test::Boxes;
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

// The error box for a base directory that has no player models, in the "title|text" form Boxes
// gives. Tests compare it whole.
const QString DirectoryErrorText = QStringLiteral(
    "Directory error|Cannot find model directories - have you unpacked pak0.pk3 or selected the "
    "correct directory?");

// Builds the expected Label1 text of Addimage. Prompt("body", 1, true) gives "...sarge models body
// (File  1 of  3)." and Prompt("head", 2, false) gives "...sarge models head(File  2 of  3).". The
// space after the label appears only on a fresh opening, not when Back returns to slot 1.
QString Prompt(const char* label, int slot, bool first) {
  return QStringLiteral("This model requires 3 image files. Please select the image file for the "
                        "sarge models %1%2(File  %3 of  3).")
      .arg(QLatin1String(label), first ? QStringLiteral(" ") : QString())
      .arg(slot);
}

} // namespace

// A start directory with its model descriptions, and a game directory with two player
// models, pictures and shader scripts.
class WindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  // The one state every Show function reads and changes. Tests also set or read its fields
  // directly. init replaces it for each test.
  WizardState state;
  // The start directory given to StartUp, holding cfgfiles, tools and the settings file.
  fs::path start;
  // The game's baseq3 directory that the settings name as the base.
  fs::path base;
  // The directory model selection opens at, where ModelName reads "None Selected".
  fs::path players;
  // The model directory whose files Addimage lists and where the skin files are written.
  fs::path sarge;

  // Stores settings with the given base, tools as the archiver directory, name Ann, email a@b and
  // an empty last field.
  void writeSettings(const fs::path& baseDir) {
    WriteSettings(start, Settings{baseDir.string(), (start / "tools").string(), "Ann", "a@b", ""});
  }

  // Settings are written first because model selection without a complete settings file opens
  // Setup instead. Any boxes are only logged, so the caller must check for a null result.
  Mainform* openMainform() {
    writeSettings(base);
    QStringList boxes = Boxes([&] { ShowMainform(state); });
    if (!boxes.isEmpty()) {
      qWarning() << boxes;
    }
    return OpenWindow<Mainform>(QStringLiteral("Mainform"));
  }

  // Opens the image selection window for sarge with the skin name rusty.
  Addimage* openAddimage() {
    // Fills the state as model selection would, so Addimage can be opened without going through
    // Mainform.
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    state.SkinName = "rusty";
    state.BaseDir = base.string();
    // Boxes keeps a box raised while the window loads from blocking the test.
    const QStringList boxes = Boxes([&] { ShowAddimage(state); });
    if (!boxes.isEmpty()) {
      qWarning() << boxes;
    }
    return OpenWindow<Addimage>(QStringLiteral("Addimage"));
  }

  // The current slot prompt, for comparison with Prompt().
  QString prompt(Addimage* window) { return Child<QLabel>(window, "Label1")->text(); }

  // The entry must be selected before ImageButton is pressed: the button does nothing without a
  // selection.
  void useImage(Addimage* window, const QString& file) {
    ClickEntry(Child<FileList>(window, "File1"), file);
    Click(Child<QPushButton>(window, "ImageButton"));
  }

private slots:
  // Each test gets its own temporary tree, so files written by one test never reach the next.
  void init() {
    dir = std::make_unique<TempDir>();
    start = dir->path() / "start";
    base = dir->path() / "game" / "baseq3";
    players = base / "models" / "players";
    sarge = players / "sarge";
    // The description gives three slots labelled body, head and legs, as in the prompts. The
    // remaining lines shape the two skin files the tests expect, upper_rusty.skin and
    // head_rusty.skin.
    PutFile(start / "cfgfiles" / "sarge.cfg",
            ":upupper\r\n:hdhead\r\n#s1body\r\n#s2head\r\n#s3legs\r\n"
            "ups1u_torso,\r\nhd--h_tag\r\nhds2h_head,\r\nhds3h_legs,\r\n");
    // The tools directory must exist so Setup's Dir2 can be pointed at it.
    fs::create_directories(start / "tools");
    // The only real picture. It serves the preview and the full road, where the skin files record
    // its name.
    PutFile(sarge / "body.tga", Tga(64, 64));
    // These are not pictures. Their mixed-case extensions show the file list matching extensions
    // without regard to case, and notes.txt shows other files left out.
    for (const char* name : {"head.TGA", "legs.jpg", "Upper.JPG", "skin.jpeg", "notes.txt"}) {
      PutFile(sarge / name, "not a picture");
    }
    // A subfolder, so model selection can show a nested name such as "sarge/extra".
    fs::create_directories(sarge / "extra");
    // A second model that has no description in cfgfiles, used for the "config file not found"
    // case.
    fs::create_directories(players / "other");
    // Model selection offers only folders that hold the three parts of a model.
    for (const fs::path& model : {sarge, base / "models" / "players" / "other"}) {
      // Each part file holds only the four characters "IDP3".
      for (const char* part : {"lower.md3", "upper.md3", "head.md3"}) {
        PutFile(model / part, "IDP3");
      }
    }
    // Only the first and last lines reach the shader dialog. An indented line, the "sargent"
    // prefix and the capitalised "Models" are left out, as
    // useShaderRecordsTheClickedShaderOnOkOnly checks.
    PutFile(base / "scripts" / "sarge.shader",
            "models/players/sarge/rust\r\n models/players/sarge/indented\r\n"
            "models/players/sargent/other\r\nModels/players/sarge/case\r\n"
            "models/players/sarge/cape {\r\n");
    // A second script, so the dialog lists two files and switching between them replaces the
    // lines.
    PutFile(base / "scripts" / "more.shader", "models/players/sarge/second\r\n");
    // Cleared before StartUp so no field set by an earlier test survives.
    state = WizardState{};
    StartUp(state, start);
  }

  // Windows are closed and their deletion settled before the tree they show is removed.
  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  // No settings file exists after init, so the first window is Setup with empty fields. Its Cancel
  // (Command2) ends with no window open and no settings file written.
  void firstStartOpensSetupAndCancelEndsWithNothingWritten() {
    QCOMPARE(ChooseFirstWindow(state), FirstWindow::Setup);
    Setup* setup = nullptr;
    QCOMPARE(Boxes([&] { setup = ShowSetup(state); }), QStringList());
    QCOMPARE(setup->cfgExists(), 0);
    for (const char* box : {"Text1", "Text2", "Text3"}) {
      QCOMPARE(Child<QLineEdit>(setup, box)->text(), QString());
    }
    QCOMPARE(setup->windowTitle(), QStringLiteral("Setup"));
    QVERIFY(Child<QLabel>(setup, "Label1")->text().contains(QStringLiteral("wzzip")));
    Click(Child<QPushButton>(setup, "Command2"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList());
    QVERIFY(!fs::exists(start / SettingsFileName));
  }

  void setupRefusesABaseDirectoryWithoutPlayerModels() {
    // A base with "models" but no "players" below it.
    fs::create_directories(dir->path() / "bare" / "models");
    Setup* setup = ShowSetup(state);
    Child<DirectoryList>(setup, "Dir1")->setDirectory(PathText(dir->path() / "bare"));
    QTest::keyClicks(Child<QLineEdit>(setup, "Text1"), "Ann");
    // Command1 is OK. The refusal keeps Setup open with the typed name.
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(setup, "Command1")); }),
             QStringList{DirectoryErrorText});
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
    QCOMPARE(Child<QLineEdit>(setup, "Text1")->text(), QStringLiteral("Ann"));
    QVERIFY(!fs::exists(start / SettingsFileName));
    // Cancel still goes by the file's absence as the window loaded.
    Click(Child<QPushButton>(setup, "Command2"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList());
  }

  // OK writes five quoted lines ending in CRLF: base, archiver directory, name, email and an empty
  // last line. The comma in the name stays inside its quotes. Model selection then opens at the
  // players directory of the new base.
  void setupOkWritesTheSettingsAndOpensModelSelectionOnTheNewBase() {
    Setup* setup = ShowSetup(state);
    Child<DirectoryList>(setup, "Dir1")->setDirectory(PathText(base));
    Child<DirectoryList>(setup, "Dir2")->setDirectory(PathText(start / "tools"));
    QTest::keyClicks(Child<QLineEdit>(setup, "Text1"), "Ann Other, Esq.");
    QTest::keyClicks(Child<QLineEdit>(setup, "Text2"), "ann@example.org");
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(setup, "Command1")); }), QStringList());
    test::Settle();

    QCOMPARE(QByteArray::fromStdString(FileBytes(start / SettingsFileName)),
             QByteArray::fromStdString("\"" + base.string() + "\"\r\n\"" + (start / "tools").string() +
                                       "\"\r\n\"Ann Other, Esq.\"\r\n\"ann@example.org\"\r\n\"\"\r\n"));
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    auto* mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    QCOMPARE(state.BaseDir, base.string());
    QCOMPARE(Child<DirectoryList>(mainform, "Dir1")->directory(), PathText(players));
  }

  void setupShowsStoredSettingsAndCancelReturnsToModelSelection() {
    // The stored archiver directory is gone: its nearest existing ancestor opens.
    WriteSettings(start, Settings{base.string(), (start / "gone" / "deeper").string(), "Ann",
                                  "a@b", "http://example.org/"});
    const std::string before = FileBytes(start / SettingsFileName);
    Setup* setup = ShowSetup(state);
    QCOMPARE(setup->cfgExists(), 1);
    QCOMPARE(Child<DirectoryList>(setup, "Dir1")->directory(), PathText(base));
    QCOMPARE(Child<DirectoryList>(setup, "Dir2")->directory(), PathText(start));
    QCOMPARE(Child<QLineEdit>(setup, "Text1")->text(), QStringLiteral("Ann"));
    QCOMPARE(Child<QLineEdit>(setup, "Text2")->text(), QStringLiteral("a@b"));
    QCOMPARE(Child<QLineEdit>(setup, "Text3")->text(), QStringLiteral("http://example.org/"));

    // Picking the drive Drive2 already shows keeps the stored directory (another drive would
    // open its root in Dir2 only).
    auto* drive2 = Child<DriveList>(setup, "Drive2");
    // Choosing the drive already shown leaves both directory lists as they were.
    drive2->chooseDrive(drive2->drive());
    QCOMPARE(Child<DirectoryList>(setup, "Dir2")->directory(), PathText(start));
    QCOMPARE(Child<DirectoryList>(setup, "Dir1")->directory(), PathText(base));

    // With a settings file present, Cancel leads to model selection, and the file's bytes stay
    // unchanged.
    Click(Child<QPushButton>(setup, "Command2"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    QCOMPARE(FileBytes(start / SettingsFileName), before);
  }

  // Every way out of Setup and model selection that has no button of its own to test: the
  // settings file is never touched.
  void leavingSetupAndModelSelection_data() {
    // Columns: which window to open, whether a settings file exists first, how to leave (close,
    // Esc or a button's objectName) and the windows expected afterwards.
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("after");
    // The close box ends the program even where Esc would return to model selection.
    QTest::newRow("Setup close box, settings present") << "Setup" << true << "close" << QStringList();
    QTest::newRow("Setup Esc, settings present") << "Setup" << true << "Esc" << QStringList{"Mainform"};
    QTest::newRow("Setup Esc, first start") << "Setup" << false << "Esc" << QStringList();
    // Esc on model selection leaves the window open.
    QTest::newRow("model selection Esc") << "Mainform" << true << "Esc" << QStringList{"Mainform"};
    QTest::newRow("model selection close box") << "Mainform" << true << "close" << QStringList();
    QTest::newRow("model selection Cancel") << "Mainform" << true << "Command2" << QStringList();
    QTest::newRow("Re-run Setup") << "Mainform" << true << "runsetup" << QStringList{"Setup"};
  }
  // Each row opens its window, leaves it one way and checks the windows left and that the settings
  // file has not changed.
  void leavingSetupAndModelSelection() {
    QFETCH(QString, window);
    QFETCH(bool, settings);
    QFETCH(QString, how);
    QFETCH(QStringList, after);
    if (settings) {
      writeSettings(base);
    }
    const std::string stored = FileBytes(start / SettingsFileName);
    // The cast gives both branches of the conditional the common type QWidget*.
    QWidget* opened = window == QLatin1String("Setup") ? static_cast<QWidget*>(ShowSetup(state))
                                                       : ShowMainform(state);
    if (how == QLatin1String("close")) {
      opened->close();
    } else if (how == QLatin1String("Esc")) {
      QTest::keyClick(opened, Qt::Key_Escape);
    } else {
      // Any other value of how is the objectName of a button to click.
      Click(Child<QPushButton>(opened, how));
    }
    test::Settle();
    QCOMPARE(OpenWindowNames(), after);
    QCOMPARE(FileBytes(start / SettingsFileName), stored);
    // "Re-run Setup" must show the stored settings, not the empty first-start form.
    if (how == QLatin1String("runsetup")) {
      // Setup shows the stored settings, and Cancel leads back.
      auto* setup = OpenWindow<Setup>(QStringLiteral("Setup"));
      QCOMPARE(setup->cfgExists(), 1);
      QCOMPARE(Child<DirectoryList>(setup, "Dir1")->directory(), PathText(base));
    }
  }

  // The road from first start to the end, under the application's own event loop: each
  // window hands over to the next, and the program ends as the last one closes.
  void theWindowsHandOverUnderTheEventLoopAndTheProgramEndsWithTheLast() {
    // The picture the Final window copies as the skin's icon.
    PutFile(sarge / "icon.tga", Tga(64, 64));
    QStringList seen;
    QPointer<QWidget> handled;
    QTimer driver;
    // Every 5 ms the driver looks at the open windows. It acts only when exactly one is open, so
    // it skips hand-overs and any box raised over a window.
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
      const QStringList open = OpenWindowNames();
      if (open.size() != 1) {
        return;
      }
      QWidget* window = OpenWindow(open.first());
      // The image selection window takes one image a tick, one for each slot.
      if (window == handled && open.first() != QLatin1String("Addimage")) {
        return;
      }
      if (window != handled) {
        // seen records each window once, in the order the windows appear.
        seen << open.first();
      }
      handled = window;
      if (open.first() == QLatin1String("Setup")) {
        // Setup: point the base at the game and press OK.
        Child<DirectoryList>(window, "Dir1")->setDirectory(PathText(base));
        Click(Child<QPushButton>(window, "Command1"));
      } else if (open.first() == QLatin1String("Mainform")) {
        // Model selection: open the sarge directory, type the skin name and press Next.
        Child<DirectoryList>(window, "Dir1")->setDirectory(PathText(sarge));
        Child<QLineEdit>(window, "Text1")->setText(QStringLiteral("rusty"));
        Click(Child<QPushButton>(window, "Command1"));
      } else if (open.first() == QLatin1String("Addimage")) {
        // body.tga fills whichever slot is current, so three ticks fill all three slots.
        useImage(qobject_cast<Addimage*>(window), QStringLiteral("body.tga"));
      } else if (open.first() == QLatin1String("TeamColours")) {
        // NextButton moves on from the TeamColours window to the final step.
        Click(Child<QPushButton>(window, "NextButton"));
      } else if (open.first() == QLatin1String("Final")) {
        // Final: pick the icon, then press Command1 and answer the summary dialog, which is
        // recorded under its objectName.
        ClickEntry(Child<FileList>(window, "File1"), QStringLiteral("icon.tga"));
        // The summary of what was written is the last step before the end.
        WhileModal([&] { Click(Child<QPushButton>(window, "Command1")); },
                   [&](QWidget* summary) {
                     seen << summary->objectName();
                     Click(Child<QPushButton>(summary, "OkButton"));
                   });
      }
    });
    // A road that stalls ends the loop with a failure code instead of hanging.
    QTimer stall;
    stall.setSingleShot(true);
    // Exit code 1 fails the QCOMPARE on code below, so a stalled road fails instead of hanging.
    QObject::connect(&stall, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stall.start(20000);
    // A zero-delay shot runs only once exec has started the event loop, so Setup and the driver
    // start under it.
    QTimer::singleShot(0, [&] {
      ShowSetup(state);
      driver.start();
    });
    // Returns 0 when the application quits because its last window closed.
    const int code = QApplication::exec();
    driver.stop();
    stall.stop();
    QCOMPARE(code, 0);
    QCOMPARE(seen, (QStringList{"Setup", "Mainform", "Addimage", "TeamColours", "Final", "Summary"}));
    QCOMPARE(OpenWindowNames(), QStringList());
    // The icon is written as icon_<skin>.tga with the picture's bytes unchanged.
    QCOMPARE(FileBytes(sarge / "icon_rusty.tga"), Tga(64, 64));
  }

  void modelSelectionSendsToSetupWhenSettingsAreMissingOrIncomplete_data() {
    // An empty value means no file is written. Two lines are fewer than the five Setup writes.
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("two lines") << QByteArray("\"/x\"\r\n\"/y\"\r\n");
  }
  // ShowMainform returns nullptr, shows one "Settings missing" box naming the settings file's full
  // path, and opens Setup instead.
  void modelSelectionSendsToSetupWhenSettingsAreMissingOrIncomplete() {
    QFETCH(QByteArray, settings);
    if (!settings.isEmpty()) {
      PutFile(start / SettingsFileName, settings.toStdString());
    }
    Mainform* mainform = nullptr;
    const QStringList boxes = Boxes([&] { mainform = ShowMainform(state); });
    QVERIFY(mainform == nullptr);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(QStringLiteral("Settings missing|The settings file ")));
    QVERIFY(boxes.first().contains(PathText(start / SettingsFileName)));
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
  }

  // ModelName follows the directory shown in Dir1. At players it is "None Selected" in red; inside
  // a model it is the path below players, in black.
  void modelNameFollowsTheOpenDirectory() {
    Mainform* mainform = openMainform();
    QVERIFY(mainform);
    QCOMPARE(mainform->windowTitle(), QStringLiteral("Quake 3 Arena Vendrimoor - Model selection"));
    auto* list = Child<DirectoryList>(mainform, "Dir1");
    auto* label = Child<QLabel>(mainform, "selectedmodel");
    const auto colour = [&] { return label->palette().color(QPalette::WindowText); };

    // Opened at the players directory.
    QCOMPARE(state.ModelName, std::string("None Selected"));
    QCOMPARE(label->text(), QStringLiteral("None Selected"));
    QCOMPARE(colour(), QColor(255, 0, 0));

    // true asks for a double click, which opens the directory.
    ClickEntry(list, QStringLiteral("sarge"), true);
    QCOMPARE(state.ModelName, std::string("sarge"));
    QCOMPARE(label->text(), QStringLiteral("sarge"));
    QCOMPARE(colour(), QColor(Qt::black));

    ClickEntry(list, QStringLiteral("extra"), true);
    // A nested model keeps its separator, so the expected name is built the same way.
    QCOMPARE(state.ModelName, ToBytes(PathText(fs::path("sarge") / "extra")));
    QCOMPARE(label->text(), FromBytes(state.ModelName));

    // Above the players directory: no model, red, and the label keeps its text.
    ClickEntry(list, QStringLiteral("models"), true);
    QCOMPARE(state.ModelName, std::string("None Selected"));
    QCOMPARE(label->text(), PathText(fs::path("sarge") / "extra"));
    QCOMPARE(colour(), QColor(255, 0, 0));

    // Elsewhere, on a longer path without "players": its tail, black, label unchanged, and
    // "Next >>" does nothing at all.
    const fs::path elsewhere = dir->path() / "a-directory-with-a-long-name-outside-the-game";
    fs::create_directories(elsewhere);
    list->setDirectory(PathText(elsewhere));
    // The name is the path's tail after as many characters as the players path plus one separator.
    // A 50-character path with a 20-character players path gives k = 29, the last 29 characters.
    // The long directory name keeps k positive.
    const auto k = PathText(elsewhere).size() - PathText(players).size() - 1;
    QCOMPARE(FromBytes(state.ModelName), PathText(elsewhere).right(k));
    QCOMPARE(label->text(), PathText(fs::path("sarge") / "extra"));
    QCOMPARE(colour(), QColor(Qt::black));
    QTest::keyClicks(Child<QLineEdit>(mainform, "Text1"), "rusty");
    // No box and no new window: Next has no effect here.
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(mainform, "Command1")); }), QStringList());
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
  }

  // Next checks in a fixed order: no model, then a missing description, then an empty name, then
  // an unsafe name.
  void nextWarnsInOrderAndRefusesUnsafeNames() {
    Mainform* mainform = openMainform();
    auto* list = Child<DirectoryList>(mainform, "Dir1");
    auto* name = Child<QLineEdit>(mainform, "Text1");
    auto* next = Child<QPushButton>(mainform, "Command1");
    const auto press = [&] { return Boxes([&] { Click(next); }); };

    QCOMPARE(press(), QStringList{"No model|Please select a model "});

    // A model without a description is reported before the empty name.
    list->setDirectory(PathText(players / "other"));
    QCOMPARE(press(), QStringList{"Model config file not found|Error encountered while trying to open " +
                                  PathText(fs::path("cfgfiles") / "other.cfg")});
    // The config path is stored even though the file was not found.
    QCOMPARE(state.ModelConfigPath, (fs::path("cfgfiles") / "other.cfg").string());

    list->setDirectory(PathText(sarge));
    QCOMPARE(press(), QStringList{"No name|Please type a name for your skin "});

    // Path separators, the dot names, wildcards and "Default" are each refused. The window stays
    // and the typed text is kept for correction.
    for (const char* unsafe : {"../evil", "a\\b", ".", "..", "C*", "r?st", "Default"}) {
      name->setText(QString::fromLatin1(unsafe));
      const QStringList boxes = press();
      QCOMPARE(boxes.size(), 1);
      QVERIFY2(boxes.first().startsWith(QStringLiteral("Invalid name|")), unsafe);
      QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
      QCOMPARE(name->text(), QString::fromLatin1(unsafe));
    }

    // Blanks only count as a name.
    name->setText(QStringLiteral("   "));
    QCOMPARE(press(), QStringList());
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
    QCOMPARE(state.SkinName, std::string("   "));
  }

  // The list holds picture extensions only, sorted without regard to case. Slot 1 fills
  // upper_rusty.skin. Slots 2 and 3 fill head_rusty.skin after its h_tag line, which takes no
  // image. One file may fill two slots.
  void imageSelectionPromptsForEachSlotAndWritesTheSkinAfterTheLast() {
    Addimage* window = openAddimage();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Select image files"));
    QCOMPARE(Child<FileList>(window, "File1")->fileNames(),
             (QStringList{"body.tga", "head.TGA", "legs.jpg", "skin.jpeg", "Upper.JPG"}));
    QCOMPARE(prompt(window), Prompt("body", 1, true));

    // Without a selection nothing happens.
    Click(Child<QPushButton>(window, "ImageButton"));
    // SlotIndex counts from 0, so 0 is still the first slot.
    QCOMPARE(state.SlotIndex, 0);
    QCOMPARE(prompt(window), Prompt("body", 1, true));

    useImage(window, QStringLiteral("body.tga"));
    QCOMPARE(prompt(window), Prompt("head", 2, false));
    useImage(window, QStringLiteral("Upper.JPG"));
    QCOMPARE(prompt(window), Prompt("legs", 3, false));
    useImage(window, QStringLiteral("Upper.JPG"));
    test::Settle();

    QCOMPARE(OpenWindowNames(), QStringList{"TeamColours"});
    QCOMPARE(FileBytes(sarge / "upper_rusty.skin"), std::string("u_torso,body.tga\r\n"));
    QCOMPARE(FileBytes(sarge / "head_rusty.skin"),
             std::string("h_tag\r\nh_head,Upper.JPG\r\nh_legs,Upper.JPG\r\n"));
  }

  // The offscreen platform has no OpenGL: the 3D view says so instead of opening.
  void theViewSaysSoWhereTheDisplayHasNoOpenGl() {
    Addimage* window = openAddimage();
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(window, "ViewButton")); }),
             QStringList{QStringLiteral("3D View|The 3D view needs OpenGL, which this display does not "
                                        "offer. vendrimoor-render draws the skin without a display.")});
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
  }

  // Listing goes by extension, not content. PNG and JPEG in any case are listed, while old.bmp and
  // notes.txt are not.
  void imageSelectionListsEveryFormatTheGameLoadsInAnyCase() {
    for (const char* name : {"paint.png", "Shade.JPEG", "old.bmp", "notes.txt"}) {
      PutFile(sarge / name, "x");
    }
    Addimage* window = openAddimage();
    QVERIFY(window);
    QCOMPARE(Child<FileList>(window, "File1")->fileNames(),
             (QStringList{"body.tga", "head.TGA", "legs.jpg", "paint.png", "Shade.JPEG", "skin.jpeg",
                          "Upper.JPG"}));
  }

  // A read-only head_rusty.skin makes the last pick fail with one box naming it. The window stays
  // at the third slot (SlotIndex 2) and the old file is untouched. Once owner write is restored,
  // the same pick writes both lines.
  void aSkinFileThatCannotBeWrittenKeepsTheLastSlotForARetry() {
    PutFile(sarge / "head_rusty.skin", "old\r\n");
    fs::permissions(sarge / "head_rusty.skin", fs::perms::owner_read | fs::perms::group_read |
                                                    fs::perms::others_read);
    Addimage* window = openAddimage();
    useImage(window, QStringLiteral("body.tga"));
    useImage(window, QStringLiteral("head.TGA"));
    const QStringList boxes = Boxes([&] { useImage(window, QStringLiteral("legs.jpg")); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(QStringLiteral("File error|The file ") +
                                     PathText(sarge / "head_rusty.skin")));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
    QCOMPARE(state.SlotIndex, 2);
    QCOMPARE(prompt(window), Prompt("legs", 3, false));
    QCOMPARE(FileBytes(sarge / "head_rusty.skin"), std::string("old\r\n"));

    fs::permissions(sarge / "head_rusty.skin", fs::perms::owner_write, fs::perm_options::add);
    QCOMPARE(Boxes([&] { useImage(window, QStringLiteral("legs.jpg")); }), QStringList());
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"TeamColours"});
    QCOMPARE(FileBytes(sarge / "head_rusty.skin"),
             std::string("h_tag\r\nh_head,head.TGA\r\nh_legs,legs.jpg\r\n"));
  }

  // The dialog lists the scripts alphabetically and shows no lines until a file is clicked. The
  // image a line gives is its last path part plus ".tga", so "cape {" gives "cape {.tga".
  void useShaderRecordsTheClickedShaderOnOkOnly() {
    Addimage* window = openAddimage();
    auto* shaderButton = Child<QPushButton>(window, "ShaderButton");
    QStringList listed;

    // A click on a file lists the model's lines; another file replaces them; OK records.
    WhileModal([&] { Click(shaderButton); },
               [&](QWidget* modal) {
                 auto* dialog = qobject_cast<ShaderSelect*>(modal);
                 QVERIFY(dialog);
                 QCOMPARE(dialog->windowTitle(), QStringLiteral("Shader selection"));
                 auto* files = Child<FileList>(dialog, "File1");
                 auto* lines = Child<QListWidget>(dialog, "List1");
                 QCOMPARE(lines->count(), 0);
                 QCOMPARE(files->fileNames(), (QStringList{"more.shader", "sarge.shader"}));
                 ClickEntry(files, QStringLiteral("sarge.shader"));
                 for (int i = 0; i < lines->count(); ++i) {
                   listed << lines->item(i)->text();
                 }
                 ClickEntry(files, QStringLiteral("more.shader"));
                 // Clicking the second script replaces the first script's lines rather than adding
                 // to them.
                 QCOMPARE(lines->count(), 1);
                 ClickEntry(lines, QStringLiteral("models/players/sarge/second"));
                 Click(Child<QPushButton>(dialog, "OkButton"));
               });
    QCOMPARE(listed, (QStringList{"models/players/sarge/rust", "models/players/sarge/cape {"}));
    // OK fills the current slot, records the script as one shader file and advances the prompt.
    QCOMPARE(state.SlotImages[0], std::string("second.tga"));
    QCOMPARE(state.ShaderCount, 1);
    QCOMPARE(state.ShaderFiles[0], std::string("more.shader"));
    QCOMPARE(prompt(window), Prompt("head", 2, false));

    // Cancel after a click: no slot filled, no file recorded, the image name dropped.
    WhileModal([&] { Click(shaderButton); },
               [&](QWidget* dialog) {
                 ClickEntry(Child<FileList>(dialog, "File1"), QStringLiteral("sarge.shader"));
                 ClickEntry(Child<QListWidget>(dialog, "List1"), QStringLiteral("models/players/sarge/rust"));
                 // The image name is set as soon as a line is clicked; Cancel clears it without
                 // filling a slot.
                 QCOMPARE(state.ShaderImage, std::string("rust.tga"));
                 Click(Child<QPushButton>(dialog, "CancelButton"));
               });
    QCOMPARE(state.ShaderImage, std::string());
    QCOMPARE(state.SlotIndex, 1);
    QCOMPARE(state.ShaderCount, 1);
    QCOMPARE(prompt(window), Prompt("head", 2, false));

    // The close box after a click: the slot gets the image, no file is recorded.
    WhileModal([&] { Click(shaderButton); },
               [&](QWidget* dialog) {
                 ClickEntry(Child<FileList>(dialog, "File1"), QStringLiteral("sarge.shader"));
                 ClickEntry(Child<QListWidget>(dialog, "List1"), QStringLiteral("models/players/sarge/cape {"));
                 dialog->close();
               });
    // The close box fills the slot but records no script, so ShaderCount stays 1.
    QCOMPARE(state.SlotImages[1], std::string("cape {.tga"));
    QCOMPARE(state.ShaderCount, 1);
    QCOMPARE(prompt(window), Prompt("legs", 3, false));

    // OK with nothing clicked after a Cancel: an empty entry is recorded, no slot filled.
    WhileModal([&] { Click(shaderButton); },
               [&](QWidget* dialog) { Click(Child<QPushButton>(dialog, "CancelButton")); });
    WhileModal([&] { Click(shaderButton); },
               [&](QWidget* dialog) { Click(Child<QPushButton>(dialog, "OkButton")); });
    // OK with no line clicked records an empty script entry but leaves SlotIndex at 2.
    QCOMPARE(state.ShaderCount, 2);
    QCOMPARE(state.ShaderFiles[1], std::string());
    QCOMPARE(state.SlotIndex, 2);
  }

  // Without a scripts directory the dialog lists nothing, and OK with nothing chosen fills no
  // slot.
  void shaderDialogListsNothingWithoutAScriptsDirectory() {
    fs::remove_all(base / "scripts");
    Addimage* window = openAddimage();
    int listed = -1;
    WhileModal([&] { Click(Child<QPushButton>(window, "ShaderButton")); },
               [&](QWidget* dialog) {
                 listed = Child<FileList>(dialog, "File1")->count();
                 Click(Child<QPushButton>(dialog, "OkButton"));
               });
    QCOMPARE(listed, 0);
    QCOMPARE(state.SlotIndex, 0);
  }

  void previewFitsTheDialogToThePictureAndWarnsWithoutASelection() {
    Addimage* window = openAddimage();
    auto* previewButton = Child<QPushButton>(window, "PreviewButton");
    // Without a selection Preview warns and opens nothing.
    QCOMPARE(Boxes([&] { Click(previewButton); }),
             QStringList{"No image selceted|You have not selected an image file to preview "});

    ClickEntry(Child<FileList>(window, "File1"), QStringLiteral("body.tga"));
    QSize outer;
    QSize image;
    QRect button;
    QRect inside;
    QString title;
    WhileModal([&] { Click(previewButton); },
               [&](QWidget* dialog) {
                 QVERIFY(qobject_cast<Preview*>(dialog));
                 title = dialog->windowTitle();
                 outer = dialog->frameGeometry().size();
                 image = Child<QLabel>(dialog, "myimage")->size();
                 button = Child<QPushButton>(dialog, "Command1")->geometry();
                 inside = dialog->rect();
                 Click(Child<QPushButton>(dialog, "Command1"));
               });
    QCOMPARE(title, QStringLiteral("Preview Image File"));
    // The dialog shows the full path of the selected file.
    QCOMPARE(state.PreviewPath, (sarge / "body.tga").string());
    QCOMPARE(image, QSize(64, 64));
    // The outer frame has a fixed size here, given in twips and converted to pixels.
    QCOMPARE(outer, QSize(TwipsToPixels(1440), TwipsToPixels(1970)));
    QVERIFY(!inside.contains(button));

  }

  // A picture the preview cannot show gets a message that names it, gives the decoder's
  // reason and says whether the game loads it all the same (a JPEG cut short does, a file
  // that is no picture does not); the window stays as it was.
  void previewSaysWhyItCannotShowAPicture_data() {
    // Columns: the file to select and the start of the game's verdict expected in the message.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game");
    QTest::newRow("a JPEG cut short")
        << "cut.jpg" << "The game loads it all the same, its missing rows grey.";
    QTest::newRow("no picture") << "head.TGA" << "The game does not load it either: ";
  }

  // The message reads "<path> cannot be shown: <reason>. <verdict>".
  void previewSaysWhyItCannotShowAPicture() {
    QFETCH(QString, file);
    QFETCH(QString, game);
    // Cut inside the picture data, after the headers.
    std::string cut = test::JpegBytes(256, 256, test::Rgb{0, 200, 0});
    // Dropping the last 40 bytes cuts into the picture data but leaves the headers whole.
    cut.resize(cut.size() - 40);
    PutFile(sarge / "cut.jpg", cut);
    Addimage* window = openAddimage();
    ClickEntry(Child<FileList>(window, "File1"), file);
    const QStringList boxes = Boxes([&] { Click(Child<QPushButton>(window, "PreviewButton")); });
    QCOMPARE(boxes.size(), 1);
    const QString opening = QStringLiteral("Preview Image|%1 cannot be shown: ")
                                .arg(PathText(sarge / PathFromText(file)));
    QVERIFY2(boxes[0].startsWith(opening), qPrintable(boxes[0]));
    QVERIFY2(boxes[0].contains(QStringLiteral(". ") + game), qPrintable(boxes[0]));
    // The decoder's reason stands between the name and the game's verdict.
    QVERIFY2(boxes[0].indexOf(game) > opening.size() + 3, qPrintable(boxes[0]));
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
  }

  // "Edit picture" opens the selected picture with the editor command of the preferences
  // (here cp, which copies it where the test can see it); without a selection it warns as
  // "Preview Image" does. It is reached by Tab after "Preview Image" and has its name.
  void editPictureOpensTheSelectedPictureInThePaintersEditor() {
    // preferences.cfg sets "cp -t <copies>" as the editor, so opening a picture copies it into
    // copies.
    const fs::path copies = dir->path() / "opened";
    fs::create_directories(copies);
    PutFile(start / "preferences.cfg", "editor=cp -t " + copies.string() + "\r\n");
    Addimage* window = openAddimage();
    auto* edit = Child<QPushButton>(window, "EditButton");
    QCOMPARE(Child<QPushButton>(window, "PreviewButton")->nextInFocusChain(), edit);
    QCOMPARE(edit->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name),
             QStringLiteral("Edit picture"));
    QCOMPARE(Boxes([&] { Click(edit); }),
             QStringList{"No image selceted|You have not selected an image file to edit "});

    ClickEntry(Child<FileList>(window, "File1"), QStringLiteral("body.tga"));
    QCOMPARE(Boxes([&] { Click(edit); }), QStringList());
    // The test polls for up to 5 seconds, because the copy may appear only after the click
    // returns.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(copies / "body.tga"), 5000);
    QCOMPARE(FileBytes(copies / "body.tga"), FileBytes(sarge / "body.tga"));
  }

  // The preview shows the file as the painter's editor does, and under the picture says
  // when the game draws it otherwise; the dialog grows to hold the note.
  void previewSaysWhenTheGameDrawsThePictureOtherwise_data() {
    // note is the start of the expected note under the picture; an empty string means no note is
    // shown.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note"); // the start of the note; "" for none
    const auto bytes = [](const std::string& file) {
      return QByteArray(file.data(), static_cast<qsizetype>(file.size()));
    };
    const test::Rgb grey{90, 90, 90};
    QTest::newRow("drawn as shown") << bytes(test::TgaBytes(64, 64, grey)) << "";
    QTest::newRow("top row first")
        << bytes(test::TgaBytes(64, 64, grey, {.TopDown = true}))
        << "The game draws this picture upside down: the file says its top row comes first, "
           "and the game ignores that.";
    // Tall enough that the note would lie under the OK button, which keeps its place.
    QTest::newRow("top row first, tall")
        << bytes(test::TgaBytes(64, 256, grey, {.TopDown = true}))
        << "The game draws this picture upside down:";
    QTest::newRow("a JPEG named .tga")
        << bytes(test::JpegBytes(64, 64, grey))
        << "The game does not draw this picture (LoadTGA: Only type 2 (RGB), 3 (gray), and 10 "
           "(RGB) TGA images supported): the game stops with an error and drops to the menu.";
    QTest::newRow("sides not powers of two")
        << bytes(test::TgaBytes(96, 64, grey))
        << "The game scales this picture down to 64 x 64: it is 96 x 64 pixels, and the game "
           "takes each side down to a power of two.";
  }
  // The dialog is built straight from PreviewPath. An empty load() result means the picture was
  // read.
  void previewSaysWhenTheGameDrawsThePictureOtherwise() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    PutFile(sarge / "paint.tga", bytes.toStdString());
    state.PreviewPath = (sarge / "paint.tga").string();
    Preview dialog(state);
    QCOMPARE(dialog.load(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto* image = Child<QLabel>(&dialog, "myimage");
    auto* label = Child<QLabel>(&dialog, "gamenote");
    const QRect picture = image->geometry();
    QCOMPARE(picture.size(), image->pixmap().size());
    // The outer size as the picture alone gives it.
    const QSize bare(TwipsToPixels(PixelsToTwips(picture.width()) + 2 * 240),
                     TwipsToPixels(PixelsToTwips(picture.height()) + 3 * 270 + 200));
    if (note.isEmpty()) {
      QVERIFY(!label->isVisible());
      QCOMPARE(dialog.outerSize(), bare);
      return;
    }
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().startsWith(note), qPrintable(label->text()));
    // Under the picture, clear of the OK button, inside the dialog with the picture's
    // margin below it.
    const QRect placed = label->geometry();
    QVERIFY(placed.top() > picture.bottom());
    QVERIFY(!placed.intersects(Child<QPushButton>(&dialog, "Command1")->geometry()));
    QVERIFY(dialog.rect().contains(placed));
    // The margin below the note equals the margin below the picture in a dialog without a note.
    QCOMPARE(dialog.outerSize().height() - placed.bottom(), bare.height() - picture.bottom());
    QVERIFY(dialog.outerSize().width() >= bare.width());
  }

  // A picture saved again while the preview shows it (in place, or written aside and renamed
  // over it, as editors do) shows at once.
  void previewShowsThePictureAgainWhenItIsSaved() {
    // An 8 by 8 solid picture. Pixel (4, 4) shows its colour.
    PutFile(sarge / "paint.tga", test::SolidTga(8, 0xFFFF0000));
    state.PreviewPath = (sarge / "paint.tga").string();
    Preview dialog(state);
    QCOMPARE(dialog.load(), QString());
    dialog.show();
    auto* image = Child<QLabel>(&dialog, "myimage");
    const auto colour = [&] { return image->pixmap().toImage().pixel(4, 4); };
    QCOMPARE(colour(), qRgb(255, 0, 0));

    PutFile(sarge / "paint.tga", test::SolidTga(8, 0xFF00FF00));
    // Polls for up to 1 second: the dialog reloads after a save in place.
    QTRY_COMPARE_WITH_TIMEOUT(colour(), qRgb(0, 255, 0), 1000);

    PutFile(sarge / "paint.tga.new", test::SolidTga(8, 0xFF0000FF));
    // A rename over the file must be picked up too, not only a rewrite.
    fs::rename(sarge / "paint.tga.new", sarge / "paint.tga");
    QTRY_COMPARE_WITH_TIMEOUT(colour(), qRgb(0, 0, 255), 1000);
  }

  // "<< Back" steps back one slot and keeps every choice, so one slot can be changed and
  // the others kept; from the first slot it returns to model selection and forgets them.
  void backStepsOneSlotAndKeepsEveryChoice() {
    Addimage* window = openAddimage();
    auto* back = Child<QPushButton>(window, "BackButton");
    auto* keep = Child<QPushButton>(window, "KeepButton");
    auto* chosen = Child<QLabel>(window, "Chosen");
    QVERIFY(!keep->isEnabled());
    useImage(window, QStringLiteral("body.tga"));
    useImage(window, QStringLiteral("head.TGA"));
    QVERIFY(!keep->isEnabled());

    Click(back);
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
    QCOMPARE(state.SlotIndex, 1);
    QCOMPARE(prompt(window), Prompt("head", 2, false));
    QVERIFY(keep->isEnabled());
    // After Back the slot's earlier choice shows in Chosen and is selected in File1.
    QVERIFY(chosen->text().contains(QStringLiteral("head.TGA")));
    QCOMPARE(Child<FileList>(window, "File1")->fileName(), QStringLiteral("head.TGA"));
    Click(back);
    QCOMPARE(prompt(window), Prompt("body", 1, false));
    QCOMPARE(FromBytes(state.SlotImages[1]), QStringLiteral("head.TGA"));

    // The first slot changed, the second kept, the third chosen.
    useImage(window, QStringLiteral("Upper.JPG"));
    QCOMPARE(prompt(window), Prompt("head", 2, false));
    Click(keep);
    QCOMPARE(prompt(window), Prompt("legs", 3, false));
    useImage(window, QStringLiteral("legs.jpg"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"TeamColours"});
    // Only slot 1 changed, so the upper skin names Upper.JPG while the head skin keeps head.TGA.
    QCOMPARE(FileBytes(sarge / "upper_rusty.skin"), std::string("u_torso,Upper.JPG\r\n"));
    QCOMPARE(FileBytes(sarge / "head_rusty.skin"),
             std::string("h_tag\r\nh_head,head.TGA\r\nh_legs,legs.jpg\r\n"));
  }

  // Model selection is opened first, so a Back from slot 1 has a window to return to.
  void backFromTheFirstSlotReturnsToTheChosenModelAndName() {
    openMainform();
    Addimage* window = openAddimage();
    useImage(window, QStringLiteral("body.tga"));
    Click(Child<QPushButton>(window, "BackButton"));
    Click(Child<QPushButton>(window, "BackButton"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    // Every slot code is reset to "##" and every image name emptied.
    for (int i = 0; i < TableSize; ++i) {
      QCOMPARE(state.SlotCodes[i], std::string("##"));
      QCOMPARE(state.SlotImages[i], std::string());
    }
    auto* mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    QCOMPARE(Child<DirectoryList>(mainform, "Dir1")->directory(), PathText(sarge));
    QCOMPARE(Child<QLabel>(mainform, "selectedmodel")->text(), QStringLiteral("sarge"));
    QCOMPARE(Child<QLineEdit>(mainform, "Text1")->text(), QStringLiteral("rusty"));

    // The next opening starts again at the first slot, with nothing chosen.
    Click(Child<QPushButton>(mainform, "Command1"));
    test::Settle();
    window = OpenWindow<Addimage>(QStringLiteral("Addimage"));
    QCOMPARE(prompt(window), Prompt("body", 1, true));
    QVERIFY(!Child<QPushButton>(window, "KeepButton")->isEnabled());
  }

  // Seventeen slot lines, with digits cycling 0 to 9. The box names the description, yet the image
  // window still opens.
  void aDescriptionWithTooManyLinesIsReported() {
    std::string lines = ":upupper\r\n";
    for (int i = 0; i < 17; ++i) {
      lines += "#s" + std::to_string(i % 10) + "slot\r\n";
    }
    PutFile(start / "cfgfiles" / "sarge.cfg", lines);
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    state.BaseDir = base.string();
    const QStringList boxes = Boxes([&] { ShowAddimage(state); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().startsWith(QStringLiteral("Model description|The model description ") +
                                     PathText(start / "cfgfiles" / "sarge.cfg")));
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
  }

  void aVanishedDescriptionReturnsToModelSelection() {
    // The return leads to model selection, which needs complete settings; without them Setup would
    // open instead.
    writeSettings(base);
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("gone");
    state.BaseDir = base.string();
    // ShowAddimage returns nullptr after one box naming the missing description, and model
    // selection opens again.
    const QStringList boxes = Boxes([&] { QVERIFY(ShowAddimage(state) == nullptr); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first().contains(PathText(start / "cfgfiles" / "gone.cfg")));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
  }
};

} // namespace vendrimoor

// Creates the QApplication and runs each private slot in turn, with init before and cleanup after
// each test.
QTEST_MAIN(vendrimoor::WindowsTest)
#include "WindowsTest.moc"
