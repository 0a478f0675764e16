#include "app/StartUp.h"
#include "settings/Settings.h"
#include "support/GameData.h"
#include "support/TempDir.h"
#include "ui/Addimage.h"
#include "ui/Final.h"
#include "ui/Mainform.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/FileList.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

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

namespace fs = std::filesystem;

namespace {

// A skin as the wizard writes it: the icon, and for each part its lines.
const char* const BlueHead = "h_head,models/players/sarge/face.tga\r\ntag_torso,\r\n";
const char* const BlueUpper = "u_torso,models/players/sarge/glow.tga\r\ntag_head,\r\n";
const char* const BlueLower = "l_legs,models/players/sarge/legs.tga\r\n";

} // namespace

// Model selection's list of a model's skins, opening one to change it, and the checks made
// before the files of a skin can be replaced: a game directory with the loose skin blue, the
// game's own skin red in an archive, and a shader script of the model.
class ExistingSkinTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  WizardState state;
  fs::path start;
  fs::path base;
  fs::path sarge;

  Mainform* openMainform(const QString& name) {
    WriteSettings(start, Settings{base.string(), (start / "tools").string(), "Ann", "a@b", ""});
    const QStringList boxes = Boxes([&] { ShowMainform(state); });
    if (!boxes.isEmpty()) {
      qWarning() << boxes;
    }
    auto* mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    Child<DirectoryList>(mainform, "Dir1")->setDirectory(PathText(sarge));
    Child<QLineEdit>(mainform, "Text1")->setText(name);
    return mainform;
  }

  static QStringList next(Mainform* mainform, QMessageBox::StandardButton answer = QMessageBox::Ok) {
    const QStringList boxes =
        Boxes([&] { Click(Child<QPushButton>(mainform, "Command1")); }, answer);
    test::Settle();
    return boxes;
  }

  static QStringList skinRows(Mainform* mainform) {
    auto* list = Child<QListWidget>(mainform, "SkinList");
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
      rows << list->item(i)->text();
    }
    return rows;
  }

  std::string blueFiles() const {
    return FileBytes(sarge / "head_blue.skin") + FileBytes(sarge / "upper_blue.skin") +
           FileBytes(sarge / "lower_blue.skin");
  }

private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    start = dir->path() / "start";
    base = dir->path() / "game" / "baseq3";
    sarge = base / "models" / "players" / "sarge";
    PutFile(start / "cfgfiles" / "sarge.cfg",
            ":hehead\r\n:upupper\r\n:lolower\r\n#01head\r\n#02body\r\n#03legs\r\n"
            "he01h_head,models/players/sarge/\r\nhe--tag_torso,\r\n"
            "up02u_torso,models/players/sarge/\r\nup--tag_head,\r\n"
            "lo03l_legs,models/players/sarge/\r\n");
    fs::create_directories(start / "tools");
    for (const char* picture : {"face.tga", "legs.tga", "new.tga", "icon_blue.tga"}) {
      PutFile(sarge / picture, Tga(8, 8));
    }
    // Model selection offers only folders that hold the three parts of a model.
    for (const char* part : {"lower.md3", "upper.md3", "head.md3"}) {
      PutFile(sarge / part, "IDP3");
    }
    PutFile(sarge / "head_blue.skin", BlueHead);
    PutFile(sarge / "upper_blue.skin", BlueUpper);
    PutFile(sarge / "lower_blue.skin", BlueLower);
    PutFile(base / "scripts" / "sarge.shader",
            "models/players/sarge/glow\r\n{\r\n\t{\r\n\t\tmap models/players/sarge/new.tga\r\n"
            "\t}\r\n}\r\n");
    test::MakeArchive(base / "pak0.pk3",
                      {{"models/players/sarge/head_red.skin",
                        "h_head,models/players/sarge/red_h.tga\r\n"},
                       {"models/players/sarge/upper_red.skin",
                        "u_torso,models/players/sarge/red_u.tga\r\n"},
                       {"models/players/sarge/lower_red.skin",
                        "l_legs,models/players/sarge/red_l.tga\r\n"},
                       {"models/players/sarge/icon_red.tga", Tga(8, 8)}});
    state = WizardState{};
    StartUp(state, start);
  }

  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  // A name the game ships a skin of for the model is refused, with the reason: loose files
  // of that name would hide the game's own skin.
  void aNameOfTheGamesOwnSkinIsRefused() {
    Mainform* mainform = openMainform(QStringLiteral("red"));
    for (const char* name : {"red", "RED"}) {
      Child<QLineEdit>(mainform, "Text1")->setText(QLatin1String(name));
      const QStringList boxes = next(mainform);
      QCOMPARE(boxes.size(), 1);
      QVERIFY2(boxes.first().startsWith(
                   QStringLiteral("Name of a game skin|The game ships a skin named \"%1\" for the "
                                  "model sarge (models/players/sarge/head_red.skin in pak0.pk3). "
                                  "Skin files of that name beside the model would hide the "
                                  "game's own skin")
                       .arg(QLatin1String(name))),
               qPrintable(boxes.first()));
      QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    }
    QVERIFY(!fs::exists(sarge / "head_red.skin"));
    QVERIFY(!fs::exists(sarge / "head_RED.skin"));
  }

  // Typing the name of a skin that exists asks before its files can be replaced, naming the
  // skin and the files; Cancel stays, Replace starts from nothing, Open starts from its
  // choices.
  void theNameOfAnExistingSkinAsksBeforeItsFilesAreReplaced() {
    Mainform* mainform = openMainform(QStringLiteral("blue"));
    QString question;
    const auto ask = [&](QMessageBox::StandardButton answer) {
      test::WhileModal([&] { Click(Child<QPushButton>(mainform, "Command1")); },
                       [&](QWidget* modal) {
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         QVERIFY(box);
                         QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
                         QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
                         QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Replace"));
                         question = box->windowTitle() + QLatin1Char('|') + box->text();
                         box->button(answer)->click();
                       });
      test::Settle();
    };
    ask(QMessageBox::Cancel);
    QCOMPARE(question,
             QStringLiteral("Skin exists|The skin \"blue\" of the model sarge exists. Writing a skin "
                            "of this name replaces these files in %1:\n\nhead_blue.skin\n"
                            "upper_blue.skin\nlower_blue.skin\nicon_blue.tga\n\nOpen the skin to "
                            "start from its choices, replace it with a skin begun from nothing, or "
                            "cancel to type another name.")
                 .arg(PathText(sarge)));
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    QCOMPARE(blueFiles(), std::string(BlueHead) + BlueUpper + BlueLower);

    ask(QMessageBox::Yes);
    auto* addimage = OpenWindow<Addimage>(QStringLiteral("Addimage"));
    QVERIFY(addimage);
    QVERIFY(!Child<QPushButton>(addimage, "KeepButton")->isEnabled());
    QCOMPARE(state.SlotImages[0], std::string());
    Click(Child<QPushButton>(addimage, "BackButton"));
    test::Settle();

    mainform = OpenWindow<Mainform>(QStringLiteral("Mainform"));
    ask(QMessageBox::Open);
    QCOMPARE(state.SlotImages[0], std::string("face.tga"));
    QCOMPARE(state.OpenedSkin, std::string("blue"));
    QVERIFY(Child<QPushButton>(OpenWindow(QStringLiteral("Addimage")), "KeepButton")->isEnabled());
  }

  // The list names each skin of the model and where it comes from. Opening one fills every
  // slot (a shader as "Use Shader" fills it), and the skin written again unchanged is the
  // same to the byte; its icon is chosen in the completion window.
  void anOpenedSkinWrittenAgainUnchangedIsTheSame() {
    Mainform* mainform = openMainform(QString());
    QCOMPARE(skinRows(mainform), (QStringList{"blue (loose files)", "red (pak0.pk3)"}));
    auto* list = Child<QListWidget>(mainform, "SkinList");
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name),
             QStringLiteral("Skins of this model"));
    auto* open = Child<QPushButton>(mainform, "OpenSkin");
    QVERIFY(!open->isEnabled());
    ClickEntry(list, QStringLiteral("blue (loose files)"));
    Click(open);
    QCOMPARE(Child<QLineEdit>(mainform, "Text1")->text(), QStringLiteral("blue"));
    QVERIFY(Child<QLabel>(mainform, "OpenedNote")->text().startsWith(QStringLiteral("Opened: blue")));

    // Opened, the question offers no second opening.
    QString question;
    test::WhileModal([&] { Click(Child<QPushButton>(mainform, "Command1")); },
                     [&](QWidget* modal) {
                       auto* box = qobject_cast<QMessageBox*>(modal);
                       question = box->text();
                       QVERIFY(!box->button(QMessageBox::Open));
                       box->button(QMessageBox::Yes)->click();
                     });
    test::Settle();
    QVERIFY(question.startsWith(QStringLiteral("You opened the skin \"blue\"")));
    auto* addimage = OpenWindow<Addimage>(QStringLiteral("Addimage"));
    QVERIFY(addimage);
    QCOMPARE(state.SlotImages[0], std::string("face.tga"));
    QCOMPARE(state.SlotImages[1], std::string("glow.tga"));
    QCOMPARE(state.SlotImages[2], std::string("legs.tga"));
    QCOMPARE(state.ShaderCount, 1);
    QCOMPARE(state.ShaderFiles[0], std::string("sarge.shader"));
    QCOMPARE(Child<FileList>(addimage, "File1")->fileName(), QStringLiteral("face.tga"));
    QVERIFY(Child<QLabel>(addimage, "Chosen")->text().contains(QStringLiteral("face.tga")));

    for (int slot = 0; slot < 3; ++slot) {
      Click(Child<QPushButton>(addimage, "KeepButton"));
    }
    test::Settle();
    // The Team colours step, passed without variants, then the completion window.
    QCOMPARE(OpenWindowNames(), QStringList{"TeamColours"});
    Click(Child<QPushButton>(OpenWindow(QStringLiteral("TeamColours")), "NextButton"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"Final"});
    QCOMPARE(blueFiles(), std::string(BlueHead) + BlueUpper + BlueLower);
    QCOMPARE(Child<FileList>(OpenWindow(QStringLiteral("Final")), "File1")->fileName(),
             QStringLiteral("icon_blue.tga"));
  }

  // The game's own skin opened and given a name of its own: the slots start from it, one is
  // changed, the rest kept.
  void aGameSkinOpenedUnderANewNameStartsFromItsChoices() {
    Mainform* mainform = openMainform(QString());
    ClickEntry(Child<QListWidget>(mainform, "SkinList"), QStringLiteral("red (pak0.pk3)"));
    // Enter on a highlighted skin opens it.
    QTest::keyClick(Child<QListWidget>(mainform, "SkinList"), Qt::Key_Return);
    auto* name = Child<QLineEdit>(mainform, "Text1");
    QCOMPARE(name->text(), QStringLiteral("red"));
    name->setText(QStringLiteral("crimson"));
    QCOMPARE(next(mainform), QStringList());
    auto* addimage = OpenWindow<Addimage>(QStringLiteral("Addimage"));
    QVERIFY(addimage);
    Click(Child<QPushButton>(addimage, "KeepButton"));
    ClickEntry(Child<FileList>(addimage, "File1"), QStringLiteral("new.tga"));
    Click(Child<QPushButton>(addimage, "ImageButton"));
    Click(Child<QPushButton>(addimage, "KeepButton"));
    test::Settle();
    QCOMPARE(OpenWindowNames(), QStringList{"TeamColours"});
    QCOMPARE(FileBytes(sarge / "head_crimson.skin"),
             std::string("h_head,models/players/sarge/red_h.tga\r\ntag_torso,\r\n"));
    QCOMPARE(FileBytes(sarge / "upper_crimson.skin"),
             std::string("u_torso,models/players/sarge/new.tga\r\ntag_head,\r\n"));
    QCOMPARE(FileBytes(sarge / "lower_crimson.skin"),
             std::string("l_legs,models/players/sarge/red_l.tga\r\n"));
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::ExistingSkinTest)
#include "ExistingSkinTest.moc"
