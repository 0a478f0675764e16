/*
 * Drives the wizard's windows and dialogs from the keyboard and through the accessibility
 * interface. It checks Tab order, what Enter and Esc press, and the names and roles controls
 * report. Before each test, init builds a fresh temporary start directory and game directory
 * around the model sarge, then runs StartUp on a new WizardState. After each test, cleanup closes
 * every window and removes the directory. The open helper fills in the state each window needs,
 * shows the window modeless and lets it delete itself on close; modal dialogs are reached through
 * WhileModal instead. Each test then reads the shared state, the settings file or the written
 * files to see which button acted.
 */
#include "app/StartUp.h"
#include "settings/Settings.h"
#include "skin/ModelDescription.h"
#include "skin/SlotSequence.h"
#include "support/TempDir.h"
#include "ui/Addimage.h"
#include "ui/Bot.h"
#include "ui/Describe.h"
#include "ui/Final.h"
#include "ui/Mainform.h"
#include "ui/Pakchoice.h"
#include "ui/Preview.h"
#include "ui/Setup.h"
#include "ui/ShaderSelect.h"
#include "ui/TeamColours.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/FileList.h"
#include "ui/controls/LoSlider.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

namespace vendrimoor {

using test::Boxes;
using test::Child;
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

// Key clicks go to the active window's focus widget, so every key helper activates first. A window
// that does not become active only warns, and the focus comparisons that follow report the
// problem.
void Activate(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    qWarning("%s did not become active", qPrintable(window->objectName()));
  }
}

// Gives control the focus, as Tab would, and presses key there.
void PressOn(QWidget* control, Qt::Key key) {
  // The window is activated before focus is set, so the focus lands in the active window and the
  // key reaches the control it was meant for.
  Activate(control->window());
  control->setFocus(Qt::TabFocusReason);
  QTest::keyClick(control, key);
}

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The controls Tab reaches from the window's first control, until it is back there.
QStringList TabWalk(QWidget* window) {
  // Activation puts focus on the window's first control, which becomes the first name and the
  // point the walk must return to.
  Activate(window);
  QStringList names{FocusName()};
  // Forty presses bound the walk. An order that never wraps back ends with at most 41 names
  // instead of looping forever.
  for (int i = 0; i < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The walk stops before the first name repeats, so the expected lists hold each stop exactly
    // once.
    if (FocusName() == names.first()) {
      return names;
    }
    names << FocusName();
  }
  return names;
}

} // namespace

// A start directory with the settings and a description for sarge; a game directory with
// sarge's pictures and a shader script.
class KeysTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  // Shared by every window a test opens and by the checks that read results; init replaces it with
  // a new WizardState each time.
  WizardState state;
  // start holds the settings, cfgfiles and aifiles; base is the game's baseq3 folder; sarge is the
  // model folder inside it.
  fs::path start;
  fs::path base;
  fs::path sarge;

  void writeSettings() {
    // Points the settings at the test's base and start directories, so windows that read the
    // settings find the temporary files.
    WriteSettings(start, Settings{base.string(), start.string(), "Ann", "a@b", ""});
  }

  Mainform* openMainform() {
    writeSettings();
    // Settings are written first, and the window is then found among the open windows by its
    // object name.
    ShowMainform(state);
    return OpenWindow<Mainform>(QStringLiteral("Mainform"));
  }

  Addimage* openAddimage() {
    // Image selection needs the model, its config path, the skin name and the base directory set
    // before it is shown.
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    state.SkinName = "rusty";
    state.BaseDir = base.string();
    ShowAddimage(state);
    return OpenWindow<Addimage>(QStringLiteral("Addimage"));
  }

  Final* openFinal() {
    // The completion window is given the same model, skin and base directory as image selection.
    state.ModelName = "sarge";
    state.ModelConfigPath = ModelConfigPathFor("sarge");
    state.SkinName = "rusty";
    state.BaseDir = base.string();
    ShowFinal(state);
    return OpenWindow<Final>(QStringLiteral("Final"));
  }

  // Opens the window or dialog of that name, shown modeless, with its load run.
  QWidget* open(const QString& name) {
    writeSettings();
    state.BaseDir = base.string();
    state.ModelName = "sarge";
    state.SkinName = "rusty";
    QWidget* window = nullptr;
    if (name == QLatin1String("Setup")) {
      window = ShowSetup(state);
    } else if (name == QLatin1String("Mainform")) {
      window = openMainform();
    } else if (name == QLatin1String("Addimage")) {
      window = openAddimage();
    } else if (name == QLatin1String("Final")) {
      window = openFinal();
    } else if (name == QLatin1String("ShaderSelect")) {
      // These dialogs are built directly and not run modally here, so their load is called by
      // hand.
      auto* dialog = new ShaderSelect(state);
      dialog->load();
      window = dialog;
    } else if (name == QLatin1String("preview")) {
      // The preview is given body.tga, the 64 by 64 picture written in init.
      state.PreviewPath = (sarge / "body.tga").string();
      auto* dialog = new Preview(state);
      dialog->load();
      window = dialog;
    } else if (name == QLatin1String("Describe")) {
      // Describe and Bot receive the test's check box. The tests read its ticked state afterwards
      // as the dialog's result.
      auto* dialog = new Describe(state, *flag);
      dialog->load();
      window = dialog;
    } else if (name == QLatin1String("pakchoice")) {
      auto* dialog = new Pakchoice(state);
      dialog->load();
      window = dialog;
    } else if (name == QLatin1String("bot")) {
      window = new Bot(state, *flag);
    } else if (name == QLatin1String("TeamColours")) {
      state.ModelConfigPath = ModelConfigPathFor("sarge");
      // The team colours window needs a slot sequence with both images recorded and the red team
      // marked made, which brings up its variant controls.
      BeginSlotSequence(state);
      RecordSlotImage(state, "body.tga");
      RecordSlotImage(state, "legs.tga");
      state.Teams[RedTeamIndex].Made = true;
      window = new TeamColours(state, TeamColours::Purpose::Step);
    }
    if (window) {
      // Closing a window frees it; cleanup closes whatever is still open.
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->show();
    }
    return window;
  }

  // Recreated in init for each test and freed in cleanup only after all windows are closed, since
  // Describe and Bot hold a reference to it.
  std::unique_ptr<QCheckBox> flag;

private slots:
  void init() {
    // A new temporary directory for each test keeps files written by one test away from the next.
    dir = std::make_unique<TempDir>();
    start = dir->path() / "start";
    base = dir->path() / "game" / "baseq3";
    sarge = base / "models" / "players" / "sarge";
    PutFile(start / "cfgfiles" / "sarge.cfg",
            ":upupper\r\n#s1body\r\n#s2legs\r\nups1u_torso,\r\nups2u_legs,\r\n");
    PutFile(start / "aifiles" / "default_i.c", "items\r\n");
    PutFile(start / "aifiles" / "default_t.c", "chat\r\n");
    // body.tga is 64 by 64, so the completion test can compare icon_rusty.tga with Tga(64, 64) to
    // see that this file was the one copied.
    PutFile(sarge / "body.tga", Tga(64, 64));
    PutFile(sarge / "legs.tga", Tga(8, 8));
    fs::create_directories(base / "models" / "players" / "other");
    // The one script line here is the entry the shader test clicks in List1.
    PutFile(base / "scripts" / "sarge.shader", "models/players/sarge/rust\r\n");
    // Model selection offers only folders that hold the three parts of a model.
    for (const fs::path& model : {sarge, base / "models" / "players" / "other"}) {
      for (const char* part : {"lower.md3", "upper.md3", "head.md3"}) {
        PutFile(model / part, "IDP3");
      }
    }
    // The archive tests only choose this file by name; its content is never treated as an archive.
    PutFile(base / "maps.pk3", "not read");
    // The state is cleared before StartUp, so nothing a previous test set carries over.
    state = WizardState{};
    StartUp(state, start);
    flag = std::make_unique<QCheckBox>();
  }

  void cleanup() {
    // Windows close before the check box and directory are freed, so no open window outlives the
    // check box it was given or the files it reads.
    test::CloseAllWindows();
    flag.reset();
    dir.reset();
  }

  // Tab walks the controls top to bottom, left to right, frame by frame, and wraps round;
  // the first has focus when the window opens. A group of option buttons is one stop, at its
  // checked button; the arrow keys move within it.
  void tabWalksTheControlsInReadingOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Setup") << "Setup"
                           << QStringList{"Drive1", "Dir1", "Drive2", "Dir2", "Text1", "Text2",
                                          "Text3", "Command2", "Command1"};
    QTest::newRow("model selection")
        << "Mainform"
        << QStringList{"Dir1", "ViewButton", "Text1", "SkinList", "Command2", "runsetup", "Command1"};
    QTest::newRow("image selection")
        << "Addimage"
        << QStringList{"File1", "BackButton", "ImageButton", "PreviewButton", "EditButton",
                       "NewButton", "ViewButton", "ShaderButton"};
    QTest::newRow("shader") << "ShaderSelect"
                            << QStringList{"File1", "List1", "CancelButton", "OkButton"};
    QTest::newRow("preview") << "preview" << QStringList{"Command1"};
    QTest::newRow("completion") << "Final"
                                << QStringList{"File1", "Option1", "Check2", "Check4", "Command3",
                                               "Check3", "ViewButton", "TeamButton", "Command2",
                                               "Command1", "CheckButton", "TryButton", "ShowcaseButton"};
    // The red team's variant made: its slot list and the slot's choice (one stop for the
    // option group), the recolouring controls only for a team copy.
    QTest::newRow("team colours")
        << "TeamColours"
        << QStringList{"TeamBox", "MakeVariant", "Slots", "SameButton", "Status", "BackButton",
                       "NextButton"};
    QTest::newRow("description") << "Describe" << QStringList{"Text1", "command1", "Command2"};
    QTest::newRow("archive choice") << "pakchoice"
                                    << QStringList{"File1", "Command1", "Command2"};
    // The bot window's Tab order is two option stops, then the sliders LoSlider1 to LoSlider19 in
    // order, then Cancel and Accept.
    QStringList bot{"Option1", "Option4"};
    for (int i = 1; i <= 19; ++i) {
      bot << QStringLiteral("LoSlider%1").arg(i);
    }
    bot << "Command2" << "Command1";
    QTest::newRow("bot") << "bot" << bot;
  }
  void tabWalksTheControlsInReadingOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    // open returns nullptr for a name it does not know, which QVERIFY reports before the walk
    // runs.
    QWidget* opened = open(window);
    QVERIFY(opened);
    QCOMPARE(TabWalk(opened), order);
  }

  // Enter presses the focused button, never the default one instead.
  void enterPressesTheFocusedButtonOfSetupAndModelSelection() {
    // First start: Cancel ends the program without a settings file.
    Setup* setup = ShowSetup(state);
    // Text typed into the web box would be stored by OK. With no settings file afterwards, it is
    // clear Cancel acted rather than OK.
    QTest::keyClicks(Child<QLineEdit>(setup, "Text3"), "example.org");
    PressOn(Child<QPushButton>(setup, "Command2"), Qt::Key_Return);
    test::Settle();
    // No window remains, which is how Cancel ending the program shows here.
    QCOMPARE(OpenWindowNames(), QStringList());
    QVERIFY(!fs::exists(start / SettingsFileName));

    // Re-run: Cancel goes back to model selection and leaves the file as it was.
    writeSettings();
    // The bytes are taken before the dialog opens, so the comparison shows Cancel wrote nothing.
    const std::string stored = FileBytes(start / SettingsFileName);
    setup = ShowSetup(state);
    QTest::keyClicks(Child<QLineEdit>(setup, "Text3"), "example.org");
    PressOn(Child<QPushButton>(setup, "Command2"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    QCOMPARE(FileBytes(start / SettingsFileName), stored);

    // Model selection: Re-run Setup and Cancel do what they say.
    auto* mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    PressOn(Child<QPushButton>(mainform, "runsetup"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
    // Enter in a text box goes to the default button: OK saves and goes on.
    setup = OpenWindow<Setup>(QStringLiteral("Setup"));
    // Return in a text box, with no button focused, goes to the default button OK.
    PressOn(Child<QLineEdit>(setup, "Text3"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    // The keypad Enter key is checked here, next to Return elsewhere.
    PressOn(Child<QPushButton>(mainform, "Command2"), Qt::Key_Enter);
    test::Settle();
    // Cancel on model selection closes every window.
    QCOMPARE(OpenWindowNames(), QStringList());

    // Enter on a highlighted folder opens it; on the name box and on Next it goes on.
    mainform = openMainform();
    auto* list = Child<DirectoryList>(mainform, "Dir1");
    Activate(mainform);
    QCOMPARE(FocusName(), QStringLiteral("Dir1"));
    // Typing "sar" moves the highlight to sarge by its first letters; Return then opens that
    // folder instead of pressing Next.
    QTest::keyClicks(list, "sar");
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->directory(), PathText(sarge));
    // Opening a folder keeps model selection open.
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    // Following the Tab order Dir1, ViewButton, Text1, two presses reach the skin name box.
    QTest::keyClick(list, Qt::Key_Tab); // "3D View"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "rusty");
    PressOn(Child<QPushButton>(mainform, "Command1"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
    // The typed skin name reaches the shared state once Next is pressed.
    QCOMPARE(state.SkinName, std::string("rusty"));
  }

  void enterPressesTheFocusedButtonOfImageSelection() {
    Addimage* window = openAddimage();
    auto* files = Child<FileList>(window, "File1");
    // body.tga is picked for the first slot. ImageButton records it and moves SlotIndex from 0 to
    // 1.
    ClickEntry(files, QStringLiteral("body.tga"));
    PressOn(Child<QPushButton>(window, "ImageButton"), Qt::Key_Return);
    QCOMPARE(state.SlotImages[0], std::string("body.tga"));
    QCOMPARE(state.SlotIndex, 1);

    QStringList opened;
    for (const char* button : {"PreviewButton", "ShaderButton"}) {
      WhileModal([&] { PressOn(Child<QPushButton>(window, button), Qt::Key_Return); },
                 [&](QWidget* modal) {
                   opened << modal->objectName();
                   // The dialog's own button, by Enter as well.
                   const char* close = opened.size() == 1 ? "Command1" : "CancelButton";
                   PressOn(Child<QPushButton>(modal, close), Qt::Key_Return);
                 });
    }
    // Both dialogs opened in order and closed again, leaving image selection alone.
    QCOMPARE(opened, (QStringList{"preview", "ShaderSelect"}));
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});

    // Back steps to the first slot, where "Keep Choice >>" keeps its image; from the first
    // slot Back goes to model selection.
    writeSettings();
    PressOn(Child<QPushButton>(window, "BackButton"), Qt::Key_Return);
    QCOMPARE(state.SlotIndex, 0);
    // "Keep Choice >>" advances to slot 1 without replacing body.tga in slot 0.
    PressOn(Child<QPushButton>(window, "KeepButton"), Qt::Key_Return);
    QCOMPARE(state.SlotIndex, 1);
    QCOMPARE(state.SlotImages[0], std::string("body.tga"));
    PressOn(Child<QPushButton>(window, "BackButton"), Qt::Key_Return);
    // The first Back returns to slot 0. The second, from slot 0, leaves for model selection.
    PressOn(Child<QPushButton>(window, "BackButton"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
  }

  // In the shader dialog OK is the default button and Esc is Cancel; the close box alone
  // keeps a clicked image without recording the script.
  void shaderDialogTakesEnterForOkAndEscForCancel_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("image");  // the slot's image afterwards, "" when none
    QTest::addColumn<int>("scripts");    // shader files recorded
    QTest::newRow("Enter in the list") << "Enter" << "rust.tga" << 1;
    QTest::newRow("Enter on Cancel") << "Cancel" << "" << 0;
    QTest::newRow("Esc") << "Esc" << "" << 0;
    QTest::newRow("close box") << "close" << "rust.tga" << 0;
  }
  void shaderDialogTakesEnterForOkAndEscForCancel() {
    QFETCH(QString, how);
    QFETCH(QString, image);
    QFETCH(int, scripts);
    Addimage* window = openAddimage();
    // The dialog is opened by mouse, so only the keys pressed inside it are under test.
    WhileModal([&] { Click(window, "ShaderButton"); },
               [&](QWidget* dialog) {
                 // Choosing the script file fills List1 with that file's lines.
                 ClickEntry(Child<FileList>(dialog, "File1"), QStringLiteral("sarge.shader"));
                 auto* lines = Child<QListWidget>(dialog, "List1");
                 ClickEntry(lines, QStringLiteral("models/players/sarge/rust"));
                 if (how == QLatin1String("Enter")) {
                   PressOn(lines, Qt::Key_Return);
                 } else if (how == QLatin1String("Cancel")) {
                   PressOn(Child<QPushButton>(dialog, "CancelButton"), Qt::Key_Return);
                 } else if (how == QLatin1String("Esc")) {
                   PressOn(lines, Qt::Key_Escape);
                 } else {
                   // Closing the dialog without any button, as the close box does.
                   dialog->close();
                 }
               });
    QCOMPARE(FromBytes(state.SlotImages[0]), image);
    // An empty image leaves SlotIndex at 0. For example, the "close box" row keeps rust.tga, so
    // SlotIndex is 1 while ShaderCount stays 0.
    QCOMPARE(state.SlotIndex, image.isEmpty() ? 0 : 1);
    QCOMPARE(static_cast<int>(state.ShaderCount), scripts);
  }

  void enterPressesTheFocusedButtonOfTheCompletionWindow() {
    Final* final = openFinal();
    QStringList opened;
    // Command3 opens the bot window modally, and its Command2 closes it again.
    WhileModal([&] { PressOn(Child<QPushButton>(final, "Command3"), Qt::Key_Return); },
               [&](QWidget* modal) {
                 opened << modal->objectName();
                 PressOn(Child<QPushButton>(modal, "Command2"), Qt::Key_Return);
               });
    QCOMPARE(opened, QStringList{"bot"});
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});

    // body.tga is picked as the icon.
    ClickEntry(Child<FileList>(final, "File1"), QStringLiteral("body.tga"));
    // The summary of what was written closes by Enter, its default button OK.
    QStringList closed;
    WhileModal([&] { PressOn(Child<QPushButton>(final, "Command1"), Qt::Key_Return); },
               [&](QWidget* modal) {
                 closed << modal->objectName();
                 // The key goes to the summary itself, with no button focused, so its default OK
                 // takes it.
                 QTest::keyClick(modal, Qt::Key_Return);
               });
    QCOMPARE(closed, QStringList{"Summary"});
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList());
    // The icon written for the skin rusty is a byte copy of the picked body.tga.
    QCOMPARE(FileBytes(sarge / "icon_rusty.tga"), Tga(64, 64));

    final = openFinal();
    // Command2 steps back to image selection.
    PressOn(Child<QPushButton>(final, "Command2"), Qt::Key_Return);
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
  }

  // Enter on the focused Cancel cancels; Enter on a focused button of the archive choice
  // presses it, while Enter in its list picks nothing; Esc is Cancel in both.
  void enterAndEscInTheDescriptionAndArchiveDialogs_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result");  // ExtraDescription or PackFileName afterwards
    QTest::addColumn<bool>("open");       // the dialog still open
    QTest::newRow("description Cancel") << "Describe" << "Command2" << int(Qt::Key_Return) << "" << false;
    QTest::newRow("description Accept") << "Describe" << "command1" << int(Qt::Key_Return) << "Rust" << false;
    QTest::newRow("description Esc") << "Describe" << "Text1" << int(Qt::Key_Escape) << "" << false;
    QTest::newRow("archive Confirm") << "pakchoice" << "Command1" << int(Qt::Key_Return) << "maps.pk3" << false;
    QTest::newRow("archive Cancel") << "pakchoice" << "Command2" << int(Qt::Key_Return) << "" << false;
    QTest::newRow("archive list") << "pakchoice" << "File1" << int(Qt::Key_Return) << "" << true;
    QTest::newRow("archive Esc") << "pakchoice" << "File1" << int(Qt::Key_Escape) << "" << false;
  }
  void enterAndEscInTheDescriptionAndArchiveDialogs() {
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, result);
    QFETCH(bool, open);
    // The check box starts ticked, so the Describe rows show the dialog untick it: it stays ticked
    // only when a description was kept.
    flag->setChecked(true);
    QWidget* window = this->open(dialog);
    if (dialog == QLatin1String("Describe")) {
      Child<QLineEdit>(window, "Text1")->setText(QStringLiteral("Rust"));
    } else {
      ClickEntry(Child<FileList>(window, "File1"), QStringLiteral("maps.pk3"));
    }
    // The key column holds an int, which is cast back to Qt::Key here.
    PressOn(Child<QWidget>(window, control), Qt::Key(key));
    // Only the "archive list" row leaves the dialog open; Enter in the list picks nothing.
    QCOMPARE(window->isVisible(), open);
    // Refers to whichever state field the dialog under test fills.
    const std::string& value =
        dialog == QLatin1String("Describe") ? state.ExtraDescription : state.PackFileName;
    QCOMPARE(FromBytes(value), result);
    if (dialog == QLatin1String("Describe")) {
      QCOMPARE(flag->isChecked(), !result.isEmpty());
    }
  }

  // Accept is the bot window's default button; Esc and Enter on the focused Cancel cancel.
  void botWindowTakesEnterForAcceptAndEscForCancel_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("Enter on a slider") << "LoSlider3" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on an option") << "Option2" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on Accept") << "Command1" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on Cancel") << "Command2" << int(Qt::Key_Return) << false;
    QTest::newRow("Esc") << "LoSlider3" << int(Qt::Key_Escape) << false;
  }
  void botWindowTakesEnterForAcceptAndEscForCancel() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, ticked);
    // The check box starts opposite to the expected result, so a match afterwards shows the bot
    // window set it.
    flag->setChecked(!ticked);
    QWidget* window = open(QStringLiteral("bot"));
    auto* slider = Child<LoSlider>(window, "LoSlider3");
    // End takes slider 3 to 100, and Label7 shows that number before the row's key is pressed.
    PressOn(slider, Qt::Key_End);
    QCOMPARE(Child<QLabel>(window, "Label7")->text(), QStringLiteral("100"));
    PressOn(Child<QWidget>(window, control), Qt::Key(key));
    QVERIFY(!window->isVisible());
    QCOMPARE(flag->isChecked(), ticked);
    // Accept writes rusty_c.c under botfiles/bots in base; Cancel and Esc write nothing there.
    const fs::path character = base / "botfiles" / "bots" / "rusty_c.c";
    QCOMPARE(fs::exists(character), ticked);
  }

  // Every list and text box is named on the accessibility bus by the caption beside it,
  // and the option buttons report themselves and can be checked from there.
  void controlsAreNamedByTheirCaptions_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The roles are stored as int so they fit a QTest data column.
    const int list = QAccessible::List;
    const int text = QAccessible::EditableText;
    QTest::newRow("Setup base") << "Setup" << "Dir1" << list << "Directory setup";
    QTest::newRow("Setup archiver") << "Setup" << "Dir2" << list << "Winzip Setup";
    QTest::newRow("Setup name") << "Setup" << "Text1" << text << "Please enter your name/nick";
    QTest::newRow("Setup email") << "Setup" << "Text2" << text << "Please enter your email address";
    QTest::newRow("Setup web") << "Setup" << "Text3" << text << "Please enter your web address";
    QTest::newRow("model list") << "Mainform" << "Dir1" << list << "Model selection";
    QTest::newRow("skin name") << "Mainform" << "Text1" << text << "You need to give your skin a name:";
    QTest::newRow("image files") << "Addimage" << "File1" << list
                                 << "This model requires 2 image files. Please select the image "
                                    "file for the sarge models body (File  1 of  2).";
    QTest::newRow("shader files") << "ShaderSelect" << "File1" << list << "Shader files";
    QTest::newRow("shaders") << "ShaderSelect" << "List1" << list << "Shaders";
    QTest::newRow("icon files") << "Final" << "File1" << list
                                << "The .skin files have been created.  Please select the file "
                                   "you wish to use as your 64X64 TGA icon file from the list below:";
    QTest::newRow("description") << "Describe" << "Text1" << text << "Please enter your skin description";
    QTest::newRow("archives") << "pakchoice" << "File1" << list
                              << "Choose the PK3 file you wish to add your skin to, then select "
                                 "Add to confirm your choice.";
    // Option button rows are also toggled through the accessibility interface afterwards.
    QTest::newRow("archive option") << "Final" << "Option2" << int(QAccessible::RadioButton)
                                    << "Add to existing PK3";
    QTest::newRow("gender") << "bot" << "Option3" << int(QAccessible::RadioButton) << "It";
    QTest::newRow("slider") << "bot" << "LoSlider19" << int(QAccessible::Slider) << "BFG 10K";
  }
  void controlsAreNamedByTheirCaptions() {
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QWidget* opened = open(window);
    QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(Child<QWidget>(opened, control));
    // A control with no accessibility interface fails here instead of crashing on the calls below.
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (role == QAccessible::RadioButton) {
      QAccessibleActionInterface* actions = iface->actionInterface();
      QVERIFY(actions);
      // The toggle action must check the option button, as a click would.
      actions->doAction(QAccessibleActionInterface::toggleAction());
      QVERIFY(Child<QRadioButton>(opened, control)->isChecked());
    }
  }

private:
  // Presses the named button with the mouse through test::Click, for steps where keys are not
  // under test.
  static void Click(QWidget* window, const char* button) {
    test::Click(Child<QPushButton>(window, button));
  }
};

} // namespace vendrimoor

// QTEST_MAIN runs every private slot as a test. init runs before and cleanup after each test
// function, once for each data row.
QTEST_MAIN(vendrimoor::KeysTest)
#include "KeysTest.moc"
