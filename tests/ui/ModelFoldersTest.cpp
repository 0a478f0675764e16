#include "app/StartUp.h"
#include "settings/Settings.h"
#include "skin/Describer.h"
#include "support/GameData.h"
#include "support/TempDir.h"
#include "ui/Addimage.h"
#include "ui/Mainform.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "UiTestSupport.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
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
using test::WhileModal;

namespace fs = std::filesystem;

// Model selection over a game whose players directory holds models, a folder of textures
// only, a model with a part missing, and a model whose parts are in the game's archive.
class ModelFoldersTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  WizardState state;
  fs::path start;
  fs::path base;
  fs::path players;

  static void PutParts(const fs::path& model, std::initializer_list<const char*> parts) {
    for (const char* part : parts) {
      PutFile(model / part, "IDP3");
    }
  }

  Mainform* openMainform() {
    WriteSettings(start, Settings{base.string(), start.string(), "Ann", "a@b", ""});
    const QStringList boxes = Boxes([&] { ShowMainform(state); });
    if (!boxes.isEmpty()) {
      qWarning() << boxes;
    }
    return OpenWindow<Mainform>(QStringLiteral("Mainform"));
  }

  static QStringList Rows(DirectoryList* list, bool enabled) {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
      if (bool(list->item(row)->flags() & Qt::ItemIsEnabled) == enabled) {
        rows << list->item(row)->text();
      }
    }
    return rows;
  }

private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    start = dir->path() / "start";
    base = dir->path() / "game" / "baseq3";
    players = base / "models" / "players";
    PutFile(start / "cfgfiles" / "sarge.cfg", ":upupper\r\n#s1body\r\nups1u_torso,\r\n");
    PutParts(players / "sarge", {"lower.md3", "upper.md3", "head.md3"});
    PutFile(players / "sarge" / "body.tga", Tga(8, 8));
    PutFile(players / "grism" / "grism.tga", Tga(8, 8));
    PutParts(players / "half", {"lower.md3", "upper.md3"});
    // The parts in the game's archive, the painter's pictures loose.
    test::MakeArchive(base / "pak0.pk3", {{"models/players/packed/lower.md3", "IDP3"},
                                          {"models/players/packed/upper.md3", "IDP3"},
                                          {"models/players/packed/head.md3", "IDP3"}});
    PutFile(players / "packed" / "paint.tga", Tga(8, 8));
    state = WizardState{};
    StartUp(state, start);
  }

  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  // Folders without the three parts are marked with what they lack and cannot be opened,
  // by mouse or keys; a model whose parts are in the archive is offered.
  void foldersWithoutAModelAreMarkedAndNotOffered() {
    Mainform* mainform = openMainform();
    auto* list = Child<DirectoryList>(mainform, "Dir1");
    QCOMPARE(list->directory(), PathText(players));
    QCOMPARE(Rows(list, false),
             (QStringList{"grism (no model: lower.md3, upper.md3 and head.md3 missing)",
                          "half (no model: head.md3 missing)"}));
    QVERIFY(Rows(list, true).contains(QStringLiteral("sarge")));
    QVERIFY(Rows(list, true).contains(QStringLiteral("packed")));
    // The screen reader hears the mark and that the row cannot be chosen.
    const auto grism = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                            QStringLiteral("grism"), 1, Qt::MatchStartsWith);
    QAccessibleInterface* row =
        QAccessible::queryAccessibleInterface(list)->child(grism.first().row());
    QVERIFY(row->text(QAccessible::Name).contains(QStringLiteral("no model")));
    QVERIFY(row->state().disabled);

    // A double click on it opens nothing.
    const QPoint at = list->visualRect(grism.first()).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(list->directory(), PathText(players));
    QCOMPARE(state.ModelName, std::string("None Selected"));

    // The keys pass over it: End goes to the last folder that can be opened.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("sarge"));
  }

  // A folder reached otherwise (the model chosen before has lost its parts) is refused with
  // what it lacks, before the description is looked for.
  void nextRefusesAFolderWithoutAModel() {
    state.ModelName = "grism";
    Mainform* mainform = openMainform();
    QCOMPARE(Child<DirectoryList>(mainform, "Dir1")->directory(), PathText(players / "grism"));
    QTest::keyClicks(Child<QLineEdit>(mainform, "Text1"), "rusty");
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(mainform, "Command1")); }),
             QStringList{"No model|The folder " + PathText(players / "grism") +
                         " holds no model the game can load (lower.md3, upper.md3 and head.md3 "
                         "missing). Please select a model "});
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
  }

  // A model without a description whose default skins the game has: the box offers to
  // describe it; Enter describes it, and the wizard goes on to image selection.
  void aModelWithoutADescriptionIsDescribedOnTheSpot() {
    const fs::path packed = players / "packed";
    PutFile(packed / "head_default.skin", "h_head,models/players/packed/face.tga\r\n");
    PutFile(packed / "upper_default.skin",
            "u_torso,models/players/packed/body.tga\r\ntag_head,\r\n");
    PutFile(packed / "lower_default.skin", "l_legs,models/players/packed/body.tga\r\n");
    Mainform* mainform = openMainform();
    ClickEntry(Child<DirectoryList>(mainform, "Dir1"), QStringLiteral("packed"), true);
    QTest::keyClicks(Child<QLineEdit>(mainform, "Text1"), "rusty");
    QStringList seen;
    WhileModal([&] { Click(Child<QPushButton>(mainform, "Command1")); },
               [&](QWidget* modal) {
                 auto* box = qobject_cast<QMessageBox*>(modal);
                 QVERIFY(box);
                 seen << box->windowTitle() + QLatin1Char('|') + box->text();
                 auto* describe = Child<QPushButton>(box, "DescribeButton");
                 QCOMPARE(describe->text(), QStringLiteral("Describe this model"));
                 QCOMPARE(QAccessible::queryAccessibleInterface(describe)->text(QAccessible::Name),
                          QStringLiteral("Describe this model"));
                 QTest::keyClick(box, Qt::Key_Return);
               });
    QCOMPARE(seen, QStringList{"Model config file not found|Error encountered while trying to "
                               "open " + PathText(fs::path("cfgfiles") / "packed.cfg")});
    test::Settle();
    // Written as the describer writes it, and read at once.
    const GameFiles game(LocateGame(base));
    std::string expected;
    for (const std::string& line : DescribeModel("packed", ReadDefaultSkins(game, "packed"))) {
      expected += line + "\r\n";
    }
    QCOMPARE(FileBytes(start / "cfgfiles" / "packed.cfg"), expected);
    QCOMPARE(OpenWindowNames(), QStringList{"Addimage"});
    QCOMPARE(state.SkinName, std::string("rusty"));
  }

  // Without default skins there is nothing to describe it from: the box is as before.
  void aModelWithoutDefaultSkinsGetsTheBoxAlone() {
    Mainform* mainform = openMainform();
    ClickEntry(Child<DirectoryList>(mainform, "Dir1"), QStringLiteral("packed"), true);
    QTest::keyClicks(Child<QLineEdit>(mainform, "Text1"), "rusty");
    QCOMPARE(Boxes([&] { Click(Child<QPushButton>(mainform, "Command1")); }),
             QStringList{"Model config file not found|Error encountered while trying to open " +
                         PathText(fs::path("cfgfiles") / "packed.cfg")});
    QVERIFY(!fs::exists(start / "cfgfiles" / "packed.cfg"));
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::ModelFoldersTest)
#include "ModelFoldersTest.moc"
