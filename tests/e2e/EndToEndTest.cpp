#include "app/StartUp.h"
#include "support/GameEngine.h"
#include "support/TempDir.h"
#include "ui/Mainform.h"
#include "ui/Pakchoice.h"
#include "ui/Setup.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/FileList.h"
#include "ui/controls/LoSlider.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace vendrimoor {

namespace fs = std::filesystem;
using test::Boxes;
using test::Child;
using test::Click;
using test::ClickEntry;
using test::ClickIndicator;
using test::FileBytes;
using test::OpenWindow;
using test::OpenWindowNames;
using test::PutFile;
using test::TempDir;
using test::WhileModal;

namespace {

const fs::path GameData = "/usr/share/games/openarena/baseoa";

// Runs a program to its end; its exit code, and its output in output.
int Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  process.waitForFinished(120000);
  if (output) {
    *output = QString::fromLocal8Bit(process.readAll());
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// With VENDRIMOOR_SCREENSHOTS set to a directory, every window of the road is saved there
// as name.png as the user sees it (scripts/screenshots runs this under Xvfb).
void Snap(QWidget* window, const char* name) {
  const char* directory = std::getenv("VENDRIMOOR_SCREENSHOTS");
  if (!directory || !window) {
    return;
  }
  if (!QTest::qWaitForWindowExposed(window)) {
    qWarning("%s was never shown", name);
  }
  QCoreApplication::processEvents();
  const auto path = fs::path(directory) / (std::string(name) + ".png");
  if (!window->grab().save(QString::fromStdString(path.string()))) {
    qWarning("cannot save %s", path.c_str());
  }
}

} // namespace

// One road's directories: the start directory as the build lays it out, and a game
// directory with the real major model and a shader script of our own.
struct Road {
  TempDir dir;
  fs::path dist;
  fs::path start = dir / "start";
  fs::path home = dir / "home";
  fs::path base = home / "baseoa";
  fs::path major = base / "models" / "players" / "major";
  std::set<fs::path> given; // the files of the game directory before the road
};

// Every file the road wrote, by its path below the road, as bytes: the readme without its
// first line (the date and time of writing), the settings file with the road's own
// directory written "<road>", the archive as the sorted names of its entries.
using Files = std::map<std::string, std::string>;

// Drives the windows from the road's first start to the archive.
class EndToEndTest : public QObject {
  Q_OBJECT

private slots:
  void aSkinWithABotGoesFromFirstStartIntoAnArchiveTheGameLoads();
  void theRoadByKeyboardAloneWritesTheSameFiles();
  void theRoadOverTheAccessibilityBusAloneWritesTheSameFiles();

private:
  void prepare(Road& road);
  void walkByMouse(Road& road);
  void walkByKeyboard(Road& road);
  void walkByAccessibility(Road& road);
  void collect(const Road& road, Files& files);
};

void EndToEndTest::prepare(Road& road) {
  QVERIFY2(test::GameEngineInstalled(), "the game engine is installed by scripts/setup");
  const char* distEnv = std::getenv("VENDRIMOOR_DIST_DIR");
  QVERIFY(distEnv);
  road.dist = distEnv;
  fs::create_directories(road.start);
  fs::copy(road.dist / "cfgfiles", road.start / "cfgfiles", fs::copy_options::recursive);
  fs::copy(road.dist / "aifiles", road.start / "aifiles", fs::copy_options::recursive);
  fs::create_directories(road.base);
  QCOMPARE(Run("unzip", {"-q", QString::fromStdString((GameData / "pak2-players.pk3").string()),
                         "models/players/major/*", "-d", QString::fromStdString(road.base.string())}),
           0);
  PutFile(road.base / "scripts" / "copper.shader",
          "models/players/major/torsored\r\n{\r\n\t{\r\n\t\tmap models/players/major/torsored.tga\r\n"
          "\t}\r\n}\r\n");
  for (const auto& entry : fs::recursive_directory_iterator(road.base)) {
    road.given.insert(entry.path());
  }
}

void EndToEndTest::collect(const Road& road, Files& files) {
  // The archiver runs on its own; wait for a whole archive.
  const fs::path archive = road.base / "skin-major-Copperhead.pk3";
  const QString archiveText = QString::fromStdString(archive.string());
  QTRY_VERIFY_WITH_TIMEOUT(fs::exists(archive) && Run("unzip", {"-tqq", archiveText}) == 0, 60000);
  const auto replaceAll = [](std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  for (const auto& entry : fs::recursive_directory_iterator(road.dir.path())) {
    if (!entry.is_regular_file() || road.given.count(entry.path()) ||
        entry.path().parent_path() == road.start / "cfgfiles" ||
        entry.path().parent_path() == road.start / "aifiles") {
      continue;
    }
    const std::string name = fs::relative(entry.path(), road.dir.path()).string();
    std::string bytes = FileBytes(entry.path());
    if (entry.path() == archive) {
      QString entries;
      QCOMPARE(Run("unzip", {"-Z1", archiveText}, &entries), 0);
      QStringList names = entries.split('\n', Qt::SkipEmptyParts);
      names.sort();
      bytes = names.join('\n').toStdString();
    } else if (entry.path().filename() == "readme_Copperhead.txt") {
      bytes = bytes.substr(bytes.find("\r\n") + 2);
    } else if (entry.path().filename() == "pelvo.cfg") {
      bytes = replaceAll(bytes, road.dir.path().string(), "<road>");
    }
    files[name] = bytes;
  }
}

// Compares two roads' files name by name, so a difference names its file.
void CompareFiles(const Files& actual, const Files& expected) {
  QVERIFY(expected.count("home/baseoa/zipfilelist") == 1);
  QStringList actualNames;
  QStringList expectedNames;
  for (const auto& [name, bytes] : actual) {
    actualNames << QString::fromStdString(name);
  }
  for (const auto& [name, bytes] : expected) {
    expectedNames << QString::fromStdString(name);
  }
  QCOMPARE(actualNames, expectedNames);
  for (const auto& [name, bytes] : expected) {
    QVERIFY2(actual.at(name) == bytes, name.c_str());
  }
}

void EndToEndTest::walkByMouse(Road& road) {
  WizardState state;
  StartUp(state, road.start);
  QCOMPARE(ChooseFirstWindow(state), FirstWindow::Setup);

  // Setup: the game directory, the archiver's directory and the author.
  Setup* setup = ShowSetup(state);
  Child<DirectoryList>(setup, "Dir1")->setDirectory(PathText(road.base));
  Child<DirectoryList>(setup, "Dir2")->setDirectory(PathText(road.dist));
  QTest::keyClicks(Child<QLineEdit>(setup, "Text1"), "Ann Painter");
  QTest::keyClicks(Child<QLineEdit>(setup, "Text2"), "ann@example.org");
  QTest::keyClicks(Child<QLineEdit>(setup, "Text3"), "painter.example.org");
  Snap(setup, "1-setup");
  QCOMPARE(Boxes([&] { Click(Child<QPushButton>(setup, "Command1")); }), QStringList());
  test::Settle();

  // Model selection: open major's directory, name the skin.
  QWidget* mainform = OpenWindow(QStringLiteral("Mainform"));
  QVERIFY(mainform);
  Child<DirectoryList>(mainform, "Dir1")->setDirectory(PathText(road.major));
  QCOMPARE(Child<QLabel>(mainform, "selectedmodel")->text(), QStringLiteral("major"));
  QTest::keyClicks(Child<QLineEdit>(mainform, "Text1"), "Copperhead");
  Snap(mainform, "2-model-selection");
  QCOMPARE(Boxes([&] { Click(Child<QPushButton>(mainform, "Command1")); }), QStringList());
  test::Settle();

  // Image selection: head and lower from files, the upper body through a shader.
  QWidget* addimage = OpenWindow(QStringLiteral("Addimage"));
  QVERIFY(addimage);
  QVERIFY(Child<QLabel>(addimage, "Label1")->text().contains(QStringLiteral("(File  1 of  3)")));
  ClickEntry(Child<FileList>(addimage, "File1"), "head.tga");
  Snap(addimage, "3-image-selection");
  WhileModal([&] { Click(Child<QPushButton>(addimage, "PreviewButton")); },
             [](QWidget* preview) {
               Snap(preview, "4-preview");
               preview->close();
             });
  Click(Child<QPushButton>(addimage, "ImageButton"));
  WhileModal([&] { Click(Child<QPushButton>(addimage, "ShaderButton")); },
             [](QWidget* dialog) {
               ClickEntry(Child<FileList>(dialog, "File1"), "copper.shader");
               ClickEntry(Child<QListWidget>(dialog, "List1"), "models/players/major/torsored");
               Snap(dialog, "5-shader");
               Click(Child<QPushButton>(dialog, "OkButton"));
             });
  QVERIFY(Child<QLabel>(addimage, "Label1")->text().contains(QStringLiteral("(File  3 of  3)")));
  ClickEntry(Child<FileList>(addimage, "File1"), "lower.tga");
  Click(Child<QPushButton>(addimage, "ImageButton"));
  test::Settle();

  // Team colours: the road makes no team variant. For the screenshot, the blue team's copy
  // of the first slot's picture is previewed, then the variant is left unmade again.
  QWidget* teams = OpenWindow(QStringLiteral("TeamColours"));
  QVERIFY(teams);
  if (std::getenv("VENDRIMOOR_SCREENSHOTS")) {
    Child<QComboBox>(teams, "TeamBox")->setCurrentIndex(1);
    ClickIndicator(Child<QCheckBox>(teams, "MakeVariant"));
    ClickIndicator(Child<QRadioButton>(teams, "CopyButton"));
    Snap(teams, "12-team-colours");
    ClickIndicator(Child<QRadioButton>(teams, "SameButton"));
    ClickIndicator(Child<QCheckBox>(teams, "MakeVariant"));
  }
  Click(Child<QPushButton>(teams, "NextButton"));
  test::Settle();

  // Completion: the icon, a bot, a readme with a description, a new archive.
  QWidget* final = OpenWindow(QStringLiteral("Final"));
  QVERIFY(final);
  ClickEntry(Child<FileList>(final, "File1"), "icon_default.tga");
  // The 3D view draws with OpenGL, which the screenshots' display has and the tests'
  // offscreen platform lacks.
  if (std::getenv("VENDRIMOOR_SCREENSHOTS")) {
    Click(Child<QPushButton>(final, "ViewButton"));
    QWidget* view = OpenWindow(QStringLiteral("ModelView"));
    QVERIFY(view);
    Snap(view, "11-model-view");
    view->close();
  }
  WhileModal([&] { Click(Child<QPushButton>(final, "Command3")); },
             [](QWidget* bot) {
               Child<LoSlider>(bot, "LoSlider1")->pressAt(Qt::LeftButton, 1300);
               Child<LoSlider>(bot, "LoSlider15")->pressAt(Qt::LeftButton, 1789);
               ClickIndicator(Child<QRadioButton>(bot, "Option8"));
               Snap(bot, "7-bot");
               Click(Child<QPushButton>(bot, "Command1"));
             });
  ClickIndicator(Child<QCheckBox>(final, "Check2"));
  ClickIndicator(Child<QCheckBox>(final, "Check4"));
  ClickIndicator(Child<QRadioButton>(final, "Option1"));
  Snap(final, "6-completion");
  // The check before the archive finds the skin sound (OpenArena's 128 x 128 icons are drawn
  // without loss) but without team variants: in team games its players wear the model's own
  // red and blue skins. "Create" goes on.
  QStringList reports;
  WhileModal([&] { Click(Child<QPushButton>(final, "Command1")); },
             [&](QWidget* describe) {
               if (describe->objectName() == QLatin1String("Summary")) {
                 Snap(describe, "12-summary");
                 Click(Child<QPushButton>(describe, "OkButton"));
                 return;
               }
               if (describe->objectName() == QLatin1String("CheckReport")) {
                 auto* findings = Child<QListWidget>(describe, "Findings");
                 for (int i = 0; i < findings->count(); ++i) {
                   reports << findings->item(i)->text();
                 }
                 Snap(describe, "10-check");
                 Click(Child<QPushButton>(describe, "CreateButton"));
                 return;
               }
               auto* text = Child<QLineEdit>(describe, "Text1");
               text->clear();
               QTest::keyClicks(text, "Copper plating, green visor.");
               Snap(describe, "8-description");
               Click(Child<QPushButton>(describe, "command1"));
             });
  test::Settle();
  QCOMPARE(OpenWindowNames(), QStringList());
  QCOMPARE(reports.size(), 2);
  for (const QString& report : reports) {
    QVERIFY2(report.startsWith(QStringLiteral("Warning: models/players/major/upper_Copperhead_")) &&
                 report.contains(QStringLiteral("in team games")),
             qPrintable(report));
  }

  // The one window the road did not pass: the choice of an existing archive.
  if (std::getenv("VENDRIMOOR_SCREENSHOTS")) {
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(road.base / "skin-major-Copperhead.pk3"), 60000);
    Pakchoice pakchoice(state);
    pakchoice.load();
    pakchoice.show();
    ClickEntry(Child<FileList>(&pakchoice, "File1"), "skin-major-Copperhead.pk3");
    Snap(&pakchoice, "9-add-to-archive");
    pakchoice.close();

    // The skin just made, opened again in model selection to be changed.
    QWidget* again = ShowMainform(state);
    QVERIFY(again);
    Child<DirectoryList>(again, "Dir1")->setDirectory(PathText(road.major));
    ClickEntry(Child<QListWidget>(again, "SkinList"), "Copperhead (loose files)");
    Click(Child<QPushButton>(again, "OpenSkin"));
    Snap(again, "13-open-skin");
    again->close();
  }
}

void EndToEndTest::aSkinWithABotGoesFromFirstStartIntoAnArchiveTheGameLoads() {
  Road road;
  prepare(road);
  if (QTest::currentTestFailed()) {
    return;
  }
  walkByMouse(road);
  if (QTest::currentTestFailed()) {
    return;
  }
  const fs::path& major = road.major;
  const fs::path& base = road.base;

  QCOMPARE(FileBytes(major / "head_Copperhead.skin"),
           std::string("h_head,models/players/major/head.tga\r\n\r\n\r\ntag_head\r\n"));
  QCOMPARE(FileBytes(major / "upper_Copperhead.skin"),
           std::string("u_torso,models/players/major/torsored.tga\r\n"));
  QCOMPARE(FileBytes(major / "lower_Copperhead.skin"),
           std::string("l_lower,models/players/major/lower.tga\r\n"));
  QCOMPARE(FileBytes(major / "icon_Copperhead.tga"), FileBytes(major / "icon_default.tga"));
  const std::string readme = FileBytes(major / "readme_Copperhead.txt");
  const auto afterDate = readme.find("\r\n") + 2;
  QCOMPARE(readme.substr(afterDate),
           std::string("=================================================\r\n"
                       "Skin:    Copperhead\r\n"
                       "Author:  Ann Painter\r\n"
                       "Email:   ann@example.org\r\n"
                       "Web:     painter.example.org\r\n"
                       "\r\n"
                       "This skin was created for the Q3A major model\r\n"
                       "\r\n"
                       "Copper plating, green visor.\r\n"
                       "\r\n"
                       "This skin is bot enabled. However, it will only work if you have\r\n"
                       "the Quake 3 Arena point release. \r\n"));
  const std::string list = "scripts\\Copperhead.bot\r\n"
                           "botfiles\\bots\\Copperhead_w.c\r\n"
                           "botfiles\\bots\\Copperhead_i.c\r\n"
                           "botfiles\\bots\\Copperhead_t.c\r\n"
                           "botfiles\\bots\\Copperhead_c.c\r\n"
                           "models\\players\\major\\head.tga\r\n"
                           "models\\players\\major\\torsored.tga\r\n"
                           "models\\players\\major\\lower.tga\r\n"
                           "scripts\\copper.shader\r\n"
                           "models\\players\\major\\head_Copperhead.skin\r\n"
                           "models\\players\\major\\upper_Copperhead.skin\r\n"
                           "models\\players\\major\\lower_Copperhead.skin\r\n"
                           "models\\players\\major\\readme_Copperhead.txt\r\n"
                           "models\\players\\major\\icon_Copperhead.*\r\n";
  QCOMPARE(FileBytes(base / "zipfilelist"), list);
  QCOMPARE(FileBytes(base / "scripts" / "Copperhead.bot"),
           std::string("{\r\nname        Copperhead\r\nmodel       major/Copperhead\r\n"
                       "aifile bots/Copperhead_c.c\r\ncolor        4\r\n}\r\n"));

  Files files;
  collect(road, files);
  if (QTest::currentTestFailed()) {
    return;
  }
  QStringList expected;
  for (const auto& line : QString::fromStdString(list).split("\r\n", Qt::SkipEmptyParts)) {
    expected << QString(line).replace('\\', '/').replace("icon_Copperhead.*", "icon_Copperhead.tga");
  }
  expected.sort();
  QCOMPARE(QString::fromStdString(files.at("home/baseoa/skin-major-Copperhead.pk3")),
           expected.join('\n'));

  // The loose bot files go, so the game must take the bot from the archive.
  fs::remove(base / "scripts" / "Copperhead.bot");
  fs::remove_all(base / "botfiles");
  const auto run = test::RunGameEngine(road.home, "Copperhead");
  QVERIFY2(run.botEntered, run.output.c_str());
  for (const char* loaded :
       {"loaded skill 4 from bots/Copperhead_c.c", "loaded bots/Copperhead_i.c",
        "loaded bots/Copperhead_w.c", "from bots/Copperhead_t.c"}) {
    QVERIFY2(run.output.find(loaded) != std::string::npos, loaded);
  }
  QVERIFY2(run.output.find("skin-major-Copperhead.pk3") != std::string::npos, run.output.c_str());
}

namespace {

QWidget* Focus() {
  return QApplication::focusWidget();
}

// A key press where the keyboard is: the focused control, or the active window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = Focus() ? Focus() : QApplication::activeWindow();
  if (!target) {
    qWarning("no window has the keyboard for key %x", key);
    return;
  }
  QTest::keyClick(target, key, modifiers);
}

void Tab(int times = 1) {
  for (int i = 0; i < times; ++i) {
    Key(Qt::Key_Tab);
  }
}

void BackTab(int times = 1) {
  for (int i = 0; i < times; ++i) {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
  }
}

QString FocusName() {
  return Focus() ? Focus()->objectName() : QStringLiteral("<none>");
}

// Arrows from the top of the focused list down to the entry, as a user reading it would,
// and selects it with Space where the highlight is not yet a selection (a list entered by
// Tab marks its first entry without selecting it).
bool ArrowTo(const QString& name) {
  auto* list = qobject_cast<QListWidget*>(Focus());
  if (!list) {
    return false;
  }
  Key(Qt::Key_Home);
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* current = list->currentItem();
    if (current && current->text() == name) {
      if (!current->isSelected()) {
        Key(Qt::Key_Space);
      }
      return current->isSelected();
    }
    Key(Qt::Key_Down);
  }
  return false;
}

// Opens target in the focused directory list: the root, then each folder by arrows and
// Enter.
bool OpenByKeys(const fs::path& target) {
  auto* list = qobject_cast<DirectoryList*>(Focus());
  if (!list || !ArrowTo(QStringLiteral("/"))) {
    return false;
  }
  Key(Qt::Key_Return);
  for (const auto& part : target.relative_path()) {
    if (!ArrowTo(PathText(part))) {
      return false;
    }
    Key(Qt::Key_Return);
  }
  return list->directory() == PathText(target);
}

// Gives the window the keyboard, as a window manager does with a window that opens or
// that a closed dialog uncovers; the offscreen platform leaves that to the test. (A dialog
// counts as active already while its parent is, but keys go to it only once it is the
// active window itself.)
bool Activated(QWidget* window) {
  if (QApplication::activeWindow() != window) {
    window->activateWindow();
  }
  return QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
}

bool Active(const QString& name) {
  QWidget* window = OpenWindow(name);
  return window && Activated(window);
}

} // namespace

void EndToEndTest::walkByKeyboard(Road& road) {
  WizardState state;
  StartUp(state, road.start);
  ShowSetup(state);

  // Setup opens with the first drive list focused.
  QVERIFY(Active(QStringLiteral("Setup")));
  QCOMPARE(FocusName(), QStringLiteral("Drive1"));
  Tab();
  QVERIFY(OpenByKeys(road.base));
  Tab(2);
  QCOMPARE(FocusName(), QStringLiteral("Dir2"));
  QVERIFY(OpenByKeys(road.dist));
  Tab();
  QTest::keyClicks(Focus(), "Ann Painter");
  Tab();
  QTest::keyClicks(Focus(), "ann@example.org");
  Tab();
  QTest::keyClicks(Focus(), "painter.example.org");
  Tab(2);
  QCOMPARE(FocusName(), QStringLiteral("Command1"));
  Key(Qt::Key_Return);
  test::Settle();

  // Model selection opens with its list focused.
  QVERIFY(Active(QStringLiteral("Mainform")));
  QCOMPARE(FocusName(), QStringLiteral("Dir1"));
  QVERIFY(ArrowTo(QStringLiteral("major")));
  Key(Qt::Key_Return);
  Tab(2); // past "3D View" to the name
  QTest::keyClicks(Focus(), "Copperhead");
  Key(Qt::Key_Return); // the default button, "Next >>"
  test::Settle();

  QVERIFY(Active(QStringLiteral("Addimage")));
  QWidget* addimage = OpenWindow(QStringLiteral("Addimage"));
  QCOMPARE(FocusName(), QStringLiteral("File1"));
  QVERIFY(ArrowTo(QStringLiteral("head.tga")));
  Tab(3);
  QCOMPARE(FocusName(), QStringLiteral("PreviewButton"));
  QStringList dialogs;
  WhileModal([&] { Key(Qt::Key_Return); },
             [&](QWidget* preview) {
               dialogs << preview->objectName();
               QVERIFY(Activated(preview));
               Key(Qt::Key_Return);
             });
  QVERIFY(Activated(addimage));
  BackTab();
  QCOMPARE(FocusName(), QStringLiteral("ImageButton"));
  Key(Qt::Key_Return);
  Tab(5); // past "Preview Image", "Edit picture", "Start a new picture" and "3D View"
  QCOMPARE(FocusName(), QStringLiteral("ShaderButton"));
  WhileModal([&] { Key(Qt::Key_Return); },
             [&](QWidget* dialog) {
               dialogs << dialog->objectName();
               QVERIFY(Activated(dialog));
               if (ArrowTo(QStringLiteral("copper.shader"))) {
                 Tab();
                 ArrowTo(QStringLiteral("models/players/major/torsored"));
                 Key(Qt::Key_Return); // the default button, OK
               }
             });
  QCOMPARE(dialogs, (QStringList{"preview", "ShaderSelect"}));
  QVERIFY(Activated(addimage));
  BackTab(7);
  QCOMPARE(FocusName(), QStringLiteral("File1"));
  QVERIFY(ArrowTo(QStringLiteral("lower.tga")));
  Tab(2);
  Key(Qt::Key_Space);
  test::Settle();

  // Team colours: no variant; Tab walks back round to "Next >>".
  QVERIFY(Active(QStringLiteral("TeamColours")));
  QCOMPARE(FocusName(), QStringLiteral("TeamBox"));
  BackTab();
  QCOMPARE(FocusName(), QStringLiteral("NextButton"));
  Key(Qt::Key_Return);
  test::Settle();

  QVERIFY(Active(QStringLiteral("Final")));
  QWidget* final = OpenWindow(QStringLiteral("Final"));
  QCOMPARE(FocusName(), QStringLiteral("File1"));
  QVERIFY(ArrowTo(QStringLiteral("icon_default.tga")));
  Tab(4);
  QCOMPARE(FocusName(), QStringLiteral("Command3"));
  WhileModal([&] { Key(Qt::Key_Return); },
             [&](QWidget* bot) {
               QVERIFY(Activated(bot));
               Tab(); // the rail colours, at White
               for (int i = 0; i < 4; ++i) {
                 Key(Qt::Key_Down);
               }
               Tab(); // Attack Skill to 72
               Key(Qt::Key_Home);
               for (int i = 0; i < 7; ++i) {
                 Key(Qt::Key_PageUp);
               }
               Key(Qt::Key_Right);
               Key(Qt::Key_Right);
               Tab(14); // Rocket Launcher to 100
               Key(Qt::Key_End);
               Key(Qt::Key_Return); // the default button, Accept
             });
  QVERIFY(Activated(final));
  BackTab();
  QCOMPARE(FocusName(), QStringLiteral("Check4"));
  Key(Qt::Key_Space);
  BackTab();
  Key(Qt::Key_Space);
  BackTab();
  QCOMPARE(FocusName(), QStringLiteral("Option1"));
  Key(Qt::Key_Space);
  BackTab(5); // past "Showcase picture" and "Try in game", the last in the order
  QCOMPARE(FocusName(), QStringLiteral("Command1"));
  WhileModal([&] { Key(Qt::Key_Return); },
             [&](QWidget* describe) {
               QVERIFY(Activated(describe));
               if (describe->objectName() == QLatin1String("CheckReport")) {
                 Key(Qt::Key_Return); // warnings only: the default button is "Create"
                 return;
               }
               if (describe->objectName() == QLatin1String("Summary")) {
                 Key(Qt::Key_Return); // the default button, OK
                 return;
               }
               Key(Qt::Key_A, Qt::ControlModifier);
               QTest::keyClicks(Focus(), "Copper plating, green visor.");
               Key(Qt::Key_Return); // the default button, Accept
             });
  test::Settle();
  QCOMPARE(OpenWindowNames(), QStringList());
}

void EndToEndTest::theRoadByKeyboardAloneWritesTheSameFiles() {
  Road byMouse;
  Road byKeys;
  for (Road* road : {&byMouse, &byKeys}) {
    prepare(*road);
    if (QTest::currentTestFailed()) {
      return;
    }
    road == &byMouse ? walkByMouse(*road) : walkByKeyboard(*road);
    if (QTest::currentTestFailed()) {
      return;
    }
  }
  Files expected;
  Files actual;
  collect(byMouse, expected);
  collect(byKeys, actual);
  if (QTest::currentTestFailed()) {
    return;
  }
  CompareFiles(actual, expected);
}

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget);
}

// The accessible child of a list whose name is name, or nullptr.
QAccessibleInterface* Row(QWidget* list, const QString& name) {
  QAccessibleInterface* iface = Accessible(list);
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* row = iface->child(i);
    if (row && row->text(QAccessible::Name) == name) {
      return row;
    }
  }
  return nullptr;
}

// Does an action of a control or row and lets the events it starts run.
bool Act(QAccessibleInterface* iface, const QString& action) {
  if (!iface || !iface->actionInterface() ||
      !iface->actionInterface()->actionNames().contains(action)) {
    return false;
  }
  iface->actionInterface()->doAction(action);
  return true;
}

// Presses a button over the bus; the press lands once the button's short animation is over,
// and whatever it opens runs before this returns.
bool Press(QWidget* window, const char* button) {
  auto* target = window ? window->findChild<QAbstractButton*>(QLatin1String(button)) : nullptr;
  if (!target) {
    return false;
  }
  QSignalSpy clicked(target, &QAbstractButton::clicked);
  if (!Act(Accessible(target), QAccessibleActionInterface::pressAction())) {
    return false;
  }
  return QTest::qWaitFor([&] { return clicked.count() > 0; });
}

bool Toggle(QWidget* window, const char* control) {
  return Act(Accessible(Child<QWidget>(window, control)), QAccessibleActionInterface::toggleAction());
}

bool Select(QWidget* window, const char* list, const QString& name) {
  return Act(Row(Child<QWidget>(window, list), name), QAccessibleActionInterface::toggleAction());
}

void SetText(QWidget* window, const char* box, const QString& text) {
  Accessible(Child<QWidget>(window, box))->setText(QAccessible::Value, text);
}

// Opens target in a directory list through its rows' Press action: the root, then each
// folder.
bool OpenByAccessibility(QWidget* window, const char* name, const fs::path& target) {
  auto* list = Child<DirectoryList>(window, name);
  QString expected = QStringLiteral("/");
  QStringList steps{expected};
  for (const auto& part : target.relative_path()) {
    steps << PathText(part);
  }
  for (const QString& step : steps) {
    if (!Act(Row(list, step), QAccessibleActionInterface::pressAction())) {
      return false;
    }
    expected = steps.first() == step ? step : QDir(expected).filePath(step);
    if (!QTest::qWaitFor([&] { return list->directory() == expected; })) {
      return false;
    }
  }
  return list->directory() == PathText(target);
}

} // namespace

void EndToEndTest::walkByAccessibility(Road& road) {
  WizardState state;
  StartUp(state, road.start);
  QWidget* setup = ShowSetup(state);
  QVERIFY(OpenByAccessibility(setup, "Dir1", road.base));
  QVERIFY(OpenByAccessibility(setup, "Dir2", road.dist));
  SetText(setup, "Text1", QStringLiteral("Ann Painter"));
  SetText(setup, "Text2", QStringLiteral("ann@example.org"));
  SetText(setup, "Text3", QStringLiteral("painter.example.org"));
  QVERIFY(Press(setup, "Command1"));
  test::Settle();

  QWidget* mainform = OpenWindow(QStringLiteral("Mainform"));
  QVERIFY(mainform);
  QVERIFY(Act(Row(Child<QWidget>(mainform, "Dir1"), QStringLiteral("major")),
              QAccessibleActionInterface::pressAction()));
  QVERIFY(QTest::qWaitFor([&] { return state.ModelName == "major"; }));
  SetText(mainform, "Text1", QStringLiteral("Copperhead"));
  QVERIFY(Press(mainform, "Command1"));
  test::Settle();

  QWidget* addimage = OpenWindow(QStringLiteral("Addimage"));
  QVERIFY(addimage);
  QVERIFY(Select(addimage, "File1", QStringLiteral("head.tga")));
  QStringList dialogs;
  bool pressed = false;
  WhileModal([&] { pressed = Press(addimage, "PreviewButton"); },
             [&](QWidget* preview) {
               dialogs << preview->objectName();
               Press(preview, "Command1");
             });
  QVERIFY(pressed);
  QVERIFY(Press(addimage, "ImageButton"));
  WhileModal([&] { pressed = Press(addimage, "ShaderButton"); },
             [&](QWidget* dialog) {
               dialogs << dialog->objectName();
               Select(dialog, "File1", QStringLiteral("copper.shader"));
               Select(dialog, "List1", QStringLiteral("models/players/major/torsored"));
               Press(dialog, "OkButton");
             });
  QVERIFY(pressed);
  QCOMPARE(dialogs, (QStringList{"preview", "ShaderSelect"}));
  QVERIFY(Select(addimage, "File1", QStringLiteral("lower.tga")));
  QVERIFY(Press(addimage, "ImageButton"));
  test::Settle();

  QVERIFY(Press(OpenWindow(QStringLiteral("TeamColours")), "NextButton"));
  test::Settle();

  QWidget* final = OpenWindow(QStringLiteral("Final"));
  QVERIFY(final);
  QVERIFY(Select(final, "File1", QStringLiteral("icon_default.tga")));
  WhileModal([&] { pressed = Press(final, "Command3"); },
             [&](QWidget* bot) {
               Accessible(Child<QWidget>(bot, "LoSlider1"))->valueInterface()->setCurrentValue(72);
               Accessible(Child<QWidget>(bot, "LoSlider15"))->valueInterface()->setCurrentValue(100);
               Toggle(bot, "Option8");
               Press(bot, "Command1");
             });
  QVERIFY(pressed);
  QVERIFY(Toggle(final, "Check2"));
  QVERIFY(Toggle(final, "Check4"));
  QVERIFY(Toggle(final, "Option1"));
  WhileModal([&] { pressed = Press(final, "Command1"); },
             [&](QWidget* describe) {
               if (describe->objectName() == QLatin1String("CheckReport")) {
                 Press(describe, "CreateButton");
                 return;
               }
               if (describe->objectName() == QLatin1String("Summary")) {
                 Press(describe, "OkButton");
                 return;
               }
               SetText(describe, "Text1", QStringLiteral("Copper plating, green visor."));
               Press(describe, "command1");
             });
  QVERIFY(pressed);
  test::Settle();
  QCOMPARE(OpenWindowNames(), QStringList());
}

void EndToEndTest::theRoadOverTheAccessibilityBusAloneWritesTheSameFiles() {
  Road byMouse;
  Road byBus;
  for (Road* road : {&byMouse, &byBus}) {
    prepare(*road);
    if (QTest::currentTestFailed()) {
      return;
    }
    road == &byMouse ? walkByMouse(*road) : walkByAccessibility(*road);
    if (QTest::currentTestFailed()) {
      return;
    }
  }
  Files expected;
  Files actual;
  collect(byMouse, expected);
  collect(byBus, actual);
  if (QTest::currentTestFailed()) {
    return;
  }
  CompareFiles(actual, expected);
}

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::EndToEndTest)
#include "EndToEndTest.moc"
