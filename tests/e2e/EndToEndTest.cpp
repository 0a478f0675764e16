#include "app/StartUp.h"
#include "support/GameEngine.h"
#include "support/TempDir.h"
#include "ui/Pakchoice.h"
#include "ui/Setup.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/FileList.h"
#include "ui/controls/LoSlider.h"
#include "UiTestSupport.h"

#include <QCheckBox>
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
#include <memory>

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

class EndToEndTest : public QObject {
  Q_OBJECT

private slots:
  void aSkinWithABotGoesFromFirstStartIntoAnArchiveTheGameLoads();
};

void EndToEndTest::aSkinWithABotGoesFromFirstStartIntoAnArchiveTheGameLoads() {
  QVERIFY2(test::GameEngineInstalled(), "the game engine is installed by scripts/setup");
  const char* distEnv = std::getenv("VENDRIMOOR_DIST_DIR");
  QVERIFY(distEnv);
  const fs::path dist = distEnv;

  // The start directory holds what the build lays out beside the program; the game
  // directory holds the real major model and a shader script of our own.
  TempDir dir;
  const fs::path start = dir / "start";
  const fs::path home = dir / "home";
  const fs::path base = home / "baseoa";
  fs::create_directories(start);
  fs::copy(dist / "cfgfiles", start / "cfgfiles", fs::copy_options::recursive);
  fs::copy(dist / "aifiles", start / "aifiles", fs::copy_options::recursive);
  fs::create_directories(base);
  QCOMPARE(Run("unzip", {"-q", QString::fromStdString((GameData / "pak2-players.pk3").string()),
                         "models/players/major/*", "-d", QString::fromStdString(base.string())}),
           0);
  PutFile(base / "scripts" / "copper.shader",
          "models/players/major/torsored\r\n{\r\n\t{\r\n\t\tmap models/players/major/torsored.tga\r\n"
          "\t}\r\n}\r\n");
  const fs::path major = base / "models" / "players" / "major";

  WizardState state;
  StartUp(state, start);
  QCOMPARE(ChooseFirstWindow(state), FirstWindow::Setup);

  // Setup: the game directory, the archiver's directory and the author.
  Setup* setup = ShowSetup(state);
  Child<DirectoryList>(setup, "Dir1")->setDirectory(PathText(base));
  Child<DirectoryList>(setup, "Dir2")->setDirectory(PathText(dist));
  QTest::keyClicks(Child<QLineEdit>(setup, "Text1"), "Ann Painter");
  QTest::keyClicks(Child<QLineEdit>(setup, "Text2"), "ann@example.org");
  QTest::keyClicks(Child<QLineEdit>(setup, "Text3"), "painter.example.org");
  Snap(setup, "1-setup");
  QCOMPARE(Boxes([&] { Click(Child<QPushButton>(setup, "Command1")); }), QStringList());
  test::Settle();

  // Model selection: open major's directory, name the skin.
  QWidget* mainform = OpenWindow(QStringLiteral("Mainform"));
  QVERIFY(mainform);
  Child<DirectoryList>(mainform, "Dir1")->setDirectory(PathText(major));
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

  QCOMPARE(FileBytes(major / "head_Copperhead.skin"),
           std::string("h_head,models/players/major/head.tga\r\n\r\n\r\ntag_head\r\n"));
  QCOMPARE(FileBytes(major / "upper_Copperhead.skin"),
           std::string("u_torso,models/players/major/torsored.tga\r\n"));
  QCOMPARE(FileBytes(major / "lower_Copperhead.skin"),
           std::string("l_lower,models/players/major/lower.tga\r\n"));

  // Completion: the icon, a bot, a readme with a description, a new archive.
  QWidget* final = OpenWindow(QStringLiteral("Final"));
  QVERIFY(final);
  ClickEntry(Child<FileList>(final, "File1"), "icon_default.tga");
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
  // The check before the archive: OpenArena's icons are 128 x 128, which the game scales
  // down; that is the only finding, and the skin is made all the same.
  QStringList reports;
  WhileModal([&] { Click(Child<QPushButton>(final, "Command1")); },
             [&](QWidget* describe) {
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
  QCOMPARE(reports, QStringList{"Warning: models/players/major/icon_Copperhead.tga: is 128 x 128 "
                                "pixels: the game shows icons at 64 x 64, so it is scaled."});

  // What the wizard wrote.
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

  // The archiver runs on its own; wait for a whole archive.
  const QString archive = QString::fromStdString((base / "skin-major-Copperhead.pk3").string());
  QTRY_VERIFY_WITH_TIMEOUT(fs::exists(archive.toStdString()) && Run("unzip", {"-tqq", archive}) == 0,
                           60000);
  QString entries;
  QCOMPARE(Run("unzip", {"-Z1", archive}, &entries), 0);
  QStringList names = entries.split('\n', Qt::SkipEmptyParts);
  names.sort();
  QStringList expected;
  for (const auto& line : QString::fromStdString(list).split("\r\n", Qt::SkipEmptyParts)) {
    expected << QString(line).replace('\\', '/').replace("icon_Copperhead.*", "icon_Copperhead.tga");
  }
  expected.sort();
  QCOMPARE(names, expected);

  // The loose bot files go, so the game must take the bot from the archive.
  fs::remove(base / "scripts" / "Copperhead.bot");
  fs::remove_all(base / "botfiles");
  const auto run = test::RunGameEngine(home, "Copperhead");
  QVERIFY2(run.botEntered, run.output.c_str());
  for (const char* loaded :
       {"loaded skill 4 from bots/Copperhead_c.c", "loaded bots/Copperhead_i.c",
        "loaded bots/Copperhead_w.c", "from bots/Copperhead_t.c"}) {
    QVERIFY2(run.output.find(loaded) != std::string::npos, loaded);
  }
  QVERIFY2(run.output.find("skin-major-Copperhead.pk3") != std::string::npos, run.output.c_str());

  // The one window the road did not pass: the choice of an existing archive.
  if (std::getenv("VENDRIMOOR_SCREENSHOTS")) {
    Pakchoice pakchoice(state);
    pakchoice.load();
    pakchoice.show();
    ClickEntry(Child<FileList>(&pakchoice, "File1"), "skin-major-Copperhead.pk3");
    Snap(&pakchoice, "9-add-to-archive");
  }
}

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::EndToEndTest)
#include "EndToEndTest.moc"
