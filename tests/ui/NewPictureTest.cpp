#include "app/StartUp.h"
#include "skin/ModelDescription.h"
#include "support/GameData.h"
#include "support/TempDir.h"
#include "support/TestPlayer.h"
#include "ui/Addimage.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "UiTestSupport.h"

#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

namespace vendrimoor {

using test::Child;
using test::FileBytes;
using test::OpenWindow;
using test::PutFile;
using test::TempDir;

namespace fs = std::filesystem;

// A start directory with the description of a one-slot model, and a game directory with
// that model: one square on the legs, its own skin drawing a green picture on it.
class NewPictureTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  WizardState state;
  fs::path base;
  fs::path modelDir;
  fs::path opened; // where the test's editor command copies the pictures it opens

  Addimage* openAddimage() {
    ShowAddimage(state);
    return OpenWindow<Addimage>(QStringLiteral("Addimage"));
  }

  // Presses "Start a new picture", types name into the name dialog (or cancels it when name is
  // null) and answers each message box with answer where it offers it, OK otherwise. The
  // boxes as "title|text", in order.
  QStringList newPicture(Addimage* window, const QString& name,
                         QMessageBox::StandardButton answer = QMessageBox::No) {
    QStringList seen;
    test::WhileModal([&] { test::Click(Child<QPushButton>(window, "NewButton")); },
                     [&](QWidget* modal) {
                       if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                         seen << QStringLiteral("name|") + input->textValue();
                         if (name.isNull()) {
                           input->reject();
                         } else {
                           input->setTextValue(name);
                           input->accept();
                         }
                       } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                         seen << box->windowTitle() + QLatin1Char('|') + box->text();
                         (box->button(answer) ? box->button(answer)
                                              : box->button(QMessageBox::Ok))
                             ->click();
                       }
                     });
    return seen;
  }

  // The names in the model directory, sorted.
  QStringList listing() {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(modelDir)) {
      names << PathText(entry.path().filename());
    }
    names.sort();
    return names;
  }

private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    state = WizardState{};
    StartUp(state, dir->path() / "start");
    base = dir->path() / "baseoa";
    state.BaseDir = base.string();
    state.ModelName = "cube";
    state.SkinName = "rust";
    state.ModelConfigPath = ModelConfigPathFor("cube");
    PutFile(dir->path() / "start" / "cfgfiles" / "cube.cfg",
            ":lolower\r\n:upupper\r\n:hehead\r\n#01legs\r\n"
            "lo01l_legs,models/players/cube/\r\nlo--tag_torso,\r\nup--tag_head,\r\n");
    opened = dir->path() / "opened";
    fs::create_directories(opened);
    PutFile(dir->path() / "start" / "preferences.cfg",
            "editor=cp -t " + opened.string() + "\r\n");
    test::GameFileMap files;
    test::AddSquarePlayer(files, "cube");
    files["models/players/cube/lower_default.skin"] =
        "l_legs,models/players/cube/default.tga\r\ntag_torso,\r\n";
    files["models/players/cube/upper_default.skin"] = "tag_head,\r\n";
    files["models/players/cube/head_default.skin"] = "";
    files["models/players/cube/default.tga"] = test::SolidTga(16, 0xFF00FF00);
    for (const auto& [path, bytes] : files) {
      PutFile(base / path, bytes);
    }
    modelDir = base / "models" / "players" / "cube";
  }

  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  // The copy holds the very bytes the game reads for the slot, loose or from an archive
  // (here in another model's directory); its template lies beside it at the picture's size;
  // the list selects it, and Yes opens it in the editor.
  void newPictureCopiesTheModelsOwnPictureWithItsTemplate_data() {
    QTest::addColumn<bool>("archived");
    QTest::newRow("loose") << false;
    QTest::newRow("from an archive") << true;
  }

  void newPictureCopiesTheModelsOwnPictureWithItsTemplate() {
    QFETCH(bool, archived);
    std::string own = test::SolidTga(16, 0xFF00FF00);
    QString source = QStringLiteral("models/players/cube/default.tga");
    QString suggested = QStringLiteral("default_rust.tga");
    if (archived) {
      own = test::SolidTga(32, 0xFF0000FF);
      source = QStringLiteral("models/players/other/packed.tga");
      suggested = QStringLiteral("packed_rust.tga");
      test::MakeArchive(base / "pak9.pk3", {{ToBytes(source), own}});
      PutFile(modelDir / "lower_default.skin",
              "l_legs,models/players/other/packed.tga\r\ntag_torso,\r\n");
    }
    Addimage* window = openAddimage();
    const QStringList boxes = newPicture(window, QStringLiteral("mine"), QMessageBox::Yes);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0], QStringLiteral("name|") + suggested);
    QCOMPARE(boxes[1], QStringLiteral("Start a new picture|%1 is a copy of %2; its paint template is %3. "
                                      "Open it in your image editor?")
                           .arg(PathText(modelDir / "mine.tga"), source,
                                PathText(modelDir / "mine_template.png")));
    QCOMPARE(FileBytes(modelDir / "mine.tga"), own);
    const QImage drawn(PathText(modelDir / "mine_template.png"));
    const int side = archived ? 32 : 16;
    QCOMPARE(drawn.size(), QSize(side, side));
    QCOMPARE(drawn.pixel(0, 0), 0xFF000000u); // the square's corner
    QCOMPARE(Child<FileList>(window, "File1")->fileName(), QStringLiteral("mine.tga"));
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(opened / "mine.tga"), 5000);
    QCOMPARE(FileBytes(opened / "mine.tga"), own);
    QVERIFY(!fs::exists(base / "models" / "players" / "other"));
  }

  // A name that would leave the model directory, names no file, is no picture's name, or
  // under which the game would not load the copy is refused with its reason; nothing is
  // written.
  void aBadNameIsRefusedAndNothingIsWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // its start
    const auto refused = [](const char* name, const char* reason) {
      return QStringLiteral("%1 cannot be the new picture's name: %2").arg(name, reason);
    };
    QTest::newRow("separator") << "../other/x.tga"
                               << refused("../other/x.tga", "a file name cannot hold \"/\"");
    QTest::newRow("backslash") << "a\\b.tga"
                               << refused("a\\b.tga", "a file name cannot hold \"\\\"");
    QTest::newRow("dots") << ".." << refused("..", "it names no file");
    QTest::newRow("empty") << "  " << "The new picture needs a name.";
    QTest::newRow("not a picture")
        << "notes.txt"
        << refused("notes.txt", "a picture's name ends in .tga, .jpg, .jpeg or .png");
    QTest::newRow("loaded by another loader")
        << "mine.png"
        << refused("mine.png", "the game would not load a copy of "
                               "models/players/cube/default.tga under this name (");
  }

  void aBadNameIsRefusedAndNothingIsWritten() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    Addimage* window = openAddimage();
    const QStringList before = listing();
    const QStringList boxes = newPicture(window, name);
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes[1].startsWith(QStringLiteral("Start a new picture|") + message), qPrintable(boxes[1]));
    QCOMPARE(listing(), before);
  }

  // A name of a file that is there is asked about first: No keeps it and writes nothing,
  // Yes replaces it. Cancelling the name writes nothing either.
  void anExistingFileIsReplacedOnlyWhenThePainterAgrees() {
    PutFile(modelDir / "mine.tga", "the painter's own");
    Addimage* window = openAddimage();
    const QStringList before = listing();
    QCOMPARE(newPicture(window, QString()).size(), 1);
    QCOMPARE(listing(), before);

    QCOMPARE(newPicture(window, QStringLiteral("mine.tga"), QMessageBox::No),
             (QStringList{"name|default_rust.tga",
                          QStringLiteral("Start a new picture|%1 exists. Replace it?")
                              .arg(PathText(modelDir / "mine.tga"))}));
    QCOMPARE(FileBytes(modelDir / "mine.tga"), std::string("the painter's own"));
    QCOMPARE(listing(), before);

    const QStringList boxes = newPicture(window, QStringLiteral("mine.tga"), QMessageBox::Yes);
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(FileBytes(modelDir / "mine.tga"), test::SolidTga(16, 0xFF00FF00));
    QVERIFY(fs::exists(modelDir / "mine_template.png"));
    // Yes opened it in the editor too.
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(opened / "mine.tga"), 5000);
  }

  // A slot whose surface the model's own skin gives no picture has nothing to copy.
  void aSlotWithoutAPictureOfItsOwnSaysSo() {
    PutFile(modelDir / "lower_default.skin", "l_legs,\r\ntag_torso,\r\n");
    Addimage* window = openAddimage();
    const QStringList before = listing();
    QCOMPARE(newPicture(window, QStringLiteral("mine")),
             QStringList{"Start a new picture|The default skin of cube has the game draw no picture for "
                         "legs, so there is no picture of its own to start from."});
    QCOMPARE(listing(), before);
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::NewPictureTest)
#include "NewPictureTest.moc"
