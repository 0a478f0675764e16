// Setup with a game whose player models are only in its archives: the offer to unpack them,
// its progress and cancel, and a game directory that cannot be written.

#include "app/StartUp.h"
#include "settings/Settings.h"
#include "support/GameData.h"
#include "support/TempDir.h"
#include "ui/Setup.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

namespace vendrimoor {

using test::Child;
using test::Click;
using test::FileBytes;
using test::MakeArchive;
using test::OpenWindowNames;
using test::RegularFilesBelow;
using test::TempDir;
using test::WhileModal;

namespace fs = std::filesystem;

// Each test builds a fresh temporary tree: an empty start directory and a game directory whose
// only file is pak0.pk3, holding the player models. There is no models directory there, so Setup's
// OK finds nothing unpacked and takes the unpack path.
class SetupUnpackTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  // StartUp fills this from the start directory. Setup writes BaseDir into it once OK goes
  // through.
  WizardState state;
  fs::path start;
  fs::path game;
  // These are the exact entries packed into pak0.pk3, as archive path and bytes. Tests compare
  // unpacked files against them.
  std::vector<std::pair<std::string, std::string>> models;

  // Presses OK with baseDir open. Message boxes are answered with answer where they offer
  // it, else with OK; a progress dialog is cancelled when cancel is set. Gives each box as
  // "title|text", in order.
  QStringList pressOk(Setup* setup, const fs::path& baseDir,
                      QMessageBox::StandardButton answer = QMessageBox::Yes, bool cancel = false) {
    // The directory is set before the click, so OK acts on baseDir and not on whatever the list
    // showed before.
    Child<DirectoryList>(setup, "Dir1")->setDirectory(PathText(baseDir));
    QStringList seen;
    // The click runs under WhileModal, whose second lambda gets each modal widget in turn. Only
    // message boxes and progress dialogs are recorded; any other modal gets no reply here.
    WhileModal([&] { Click(Child<QPushButton>(setup, "Command1")); },
               [&](QWidget* modal) {
                 if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                   seen << box->windowTitle() + QLatin1Char('|') + box->text();
                   // button() gives null when the box lacks that button, so a box offering only OK
                   // is still answered.
                   auto* button = box->button(answer) ? box->button(answer)
                                                      : box->button(QMessageBox::Ok);
                   button->click();
                 } else if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
                   // The label is recorded before any cancel, so a cancelled run still lists its
                   // progress dialog.
                   seen << QStringLiteral("progress|") + progress->labelText();
                   if (cancel) {
                     // findChild gives the dialog's first QPushButton, which is taken to be its
                     // cancel button.
                     Click(progress->findChild<QPushButton*>());
                   }
                 }
               });
    // This lets windows opened or closed after the last modal settle before callers check
    // OpenWindowNames.
    test::Settle();
    return seen;
  }

  QString unpackQuestion(const fs::path& target) {
    return QStringLiteral("Unpack player models|The player models are packed in the game's "
                          "archives. Unpack them into %1 now?")
        .arg(PathText(target));
  }

  QString progressLabel(const fs::path& target) {
    return QStringLiteral("progress|Unpacking the player models into %1").arg(PathText(target));
  }

private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    start = dir->path() / "start";
    game = dir->path() / "game" / "baseq3";
    fs::create_directories(start);
    models.clear();
    // There are 40 models with two files each, 80 entries in all. The skin.tga fill is 'a' + i %
    // 26, so i = 27 gives 'b', the same as i = 1. The files still differ by path, and each is
    // 20000 bytes, which leaves room for a cancel to land before the last file.
    for (int i = 0; i < 40; ++i) {
      const std::string model = "models/players/m" + std::to_string(i) + "/";
      // Each head skin points at its own model's skin.tga, so the archive holds the picture its
      // skin names.
      models.push_back({model + "head_default.skin", "h_head," + model + "skin.tga\r\n"});
      models.push_back({model + "skin.tga", std::string(20000, static_cast<char>('a' + i % 26))});
    }
    // The archive is written before StartUp runs, and nothing is unpacked beside it.
    MakeArchive(game / "pak0.pk3", models);
    state = WizardState{};
    StartUp(state, start);
  }

  void cleanup() {
    test::CloseAllWindows();
    dir.reset();
  }

  void yesUnpacksThePlayerModelsAndGoesOnAsOk() {
    // An archive that cannot be read is named after the rest has been unpacked.
    test::PutFile(game / "pak9.pk3", "no archive");
    Setup* setup = ShowSetup(state);
    QCOMPARE(pressOk(setup, game),
             (QStringList{unpackQuestion(game), progressLabel(game),
                          QStringLiteral("Unpack player models|These could not be read and were "
                                         "skipped:\n%1: cannot be read: Not a zip archive")
                              .arg(PathText(game / "pak9.pk3"))}));
    // Mainform being the only window shows that Setup closed and went on as a plain OK does.
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    QCOMPARE(state.BaseDir, game.string());
    for (const auto& [name, bytes] : models) {
      QCOMPARE(QByteArray::fromStdString(FileBytes(game / name)), QByteArray::fromStdString(bytes));
    }
    // The equal count means no file beyond pak0.pk3's entries was written; the bad pak9.pk3 added
    // none.
    QCOMPARE(RegularFilesBelow(game / "models").size(), models.size());
  }

  void noKeepsTheDirectoryError() {
    Setup* setup = ShowSetup(state);
    QCOMPARE(pressOk(setup, game, QMessageBox::No),
             (QStringList{unpackQuestion(game),
                          QStringLiteral("Directory error|Cannot find model directories - have you "
                                         "unpacked pak0.pk3 or selected the correct directory?")}));
    // Answering No leaves Setup open, writes no models directory and no settings file.
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
    QVERIFY(!fs::exists(game / "models"));
    QVERIFY(!fs::exists(start / SettingsFileName));
  }

  void cancelStopsBetweenFilesAndLeavesThemWhole() {
    Setup* setup = ShowSetup(state);
    QCOMPARE(pressOk(setup, game, QMessageBox::Yes, true),
             (QStringList{unpackQuestion(game), progressLabel(game)}));
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
    QVERIFY(!fs::exists(start / SettingsFileName));
    // RegularFilesBelow gives paths relative to game/models, such as "players/m3/skin.tga". That
    // is why the lookup below adds "models/" back.
    const auto written = RegularFilesBelow(game / "models");
    // At least one file must be missing, or the cancel proved nothing.
    QVERIFY2(written.size() < models.size(), "cancel came too late to stop anything");
    for (const auto& name : written) {
      const auto model = std::find_if(models.begin(), models.end(),
                                      [&](const auto& m) { return m.first == "models/" + name; });
      QVERIFY2(model != models.end(), name.c_str());
      // Every file that was written has its full bytes, so a cancel never leaves half a file.
      QCOMPARE(FileBytes(game / "models" / name), model->second);
    }
  }

  // The road of a new user: the install's directory cannot be written, Setup opens the
  // user's own directory (making it), and unpacks there from the install's archives.
  void aReadOnlyInstallLeadsToTheUsersOwnGameDirectory() {
    const auto home = dir->path() / "home";
    const auto user = home / ".game" / "baseq3";
    // Removing every write bit makes the game directory read-only for the unpack.
    fs::permissions(game, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Setup* setup = ShowSetup(state);
    // The user's place .game/baseq3 under home is tied to the install directory game, so Setup can
    // offer it.
    setup->setGamePlaces(home, {{".game/baseq3", {game}}});

    // Only the read-only box appears; its default Yes makes Setup open the user directory instead
    // of unpacking.
    QCOMPARE(pressOk(setup, game),
             QStringList{QStringLiteral("Read-only directory|%1 cannot be written to, so the player "
                                        "models cannot be unpacked there. The game also reads your "
                                        "own game directory %2. Open it in Setup?")
                             .arg(PathText(game), PathText(user))});
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
    // The user directory did not exist before, and now the list shows it.
    QCOMPARE(Child<DirectoryList>(setup, "Dir1")->directory(), PathText(user));

    // The second OK unpacks into the user directory from the read-only install's archives.
    QCOMPARE(pressOk(setup, user), (QStringList{unpackQuestion(user), progressLabel(user)}));
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});
    QCOMPARE(state.BaseDir, user.string());
    QCOMPARE(RegularFilesBelow(user / "models").size(), models.size());
    // The install still holds only pak0.pk3.
    QCOMPARE(RegularFilesBelow(game).size(), std::size_t{1});
  }

  void aReadOnlyDirectoryOfNoKnownGameIsRefused() {
    fs::permissions(game, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    Setup* setup = ShowSetup(state);
    // With no known places there is no user directory to offer, so the box only refuses.
    setup->setGamePlaces(dir->path() / "home", {});
    QCOMPARE(pressOk(setup, game),
             QStringList{QStringLiteral("Read-only directory|%1 cannot be written to, so the player "
                                        "models cannot be unpacked there. Please choose a game "
                                        "directory you can write to.")
                             .arg(PathText(game))});
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
  }

  // At first start the game list opens at the game the wizard finds (the user's own game
  // directory when there is one, else the install's), and the hint under it says where the
  // player models are.
  void firstStartOpensAtTheGameItFinds_data() {
    QTest::addColumn<bool>("userDirectory");
    QTest::addColumn<QString>("opens"); // "user" or "install"
    QTest::newRow("the user's own directory") << true << "user";
    QTest::newRow("no own directory: the install's") << false << "install";
  }
  void firstStartOpensAtTheGameItFinds() {
    QFETCH(bool, userDirectory);
    QFETCH(QString, opens);
    const auto home = dir->path() / "home";
    const auto user = home / ".game" / "baseq3";
    if (userDirectory) {
      fs::create_directories(user);
    }
    // The Setup is built by hand so that setGamePlaces runs before load(), which picks the opening
    // directory.
    auto* setup = new Setup(state);
    // The first place points at a directory that does not exist, so only .game/baseq3 can match.
    setup->setGamePlaces(home, {{".other/base", {dir->path() / "none"}}, {".game/baseq3", {game}}});
    setup->show();
    setup->load();
    // cfgExists is 0 because no settings file exists yet: this is a first start.
    QCOMPARE(setup->cfgExists(), 0);
    auto* list = Child<DirectoryList>(setup, "Dir1");
    QCOMPARE(list->directory(), PathText(opens == QLatin1String("user") ? user : game));
    // QTRY_COMPARE is used because the hint text is polled until it appears, not read once.
    QTRY_COMPARE(Child<QLabel>(setup, "GameHint")->text(),
                 QStringLiteral("The player models are in pak0.pk3, not unpacked here: OK offers "
                                "to unpack them."));

    // The start directory has neither models nor archives, which gives the second hint.
    list->setDirectory(PathText(start));
    QTRY_COMPARE(Child<QLabel>(setup, "GameHint")->text(),
                 QStringLiteral("No player models here or in the game's archives."));
  }

  // A game whose models are in other archives than pak0.pk3: the error names them.
  void theDirectoryErrorNamesTheArchivesThatHoldTheModels() {
    const auto other = dir->path() / "other" / "baseoa";
    MakeArchive(other / "pak2-players.pk3", {{"models/players/a/lower.md3", "IDP3"},
                                             {"models/players/a/upper.md3", "IDP3"}});
    MakeArchive(other / "pak0.pk3", {{"models/players/b/lower.md3", "IDP3"}});
    Setup* setup = ShowSetup(state);
    // Answering No reaches the directory error, which names both archives that hold player models,
    // joined with "and".
    QCOMPARE(pressOk(setup, other, QMessageBox::No),
             (QStringList{unpackQuestion(other),
                          QStringLiteral("Directory error|Cannot find model directories - have you "
                                         "unpacked pak2-players.pk3 and pak0.pk3 or selected the "
                                         "correct directory?")}));
    QCOMPARE(OpenWindowNames(), QStringList{"Setup"});
  }

  // Debian's OpenArena: found without an own directory, its models named by their archives.
  void theRealOpenArenaIsFoundAndItsArchivesNamed() {
    // Both OpenArena tests need the distribution's openarena-data installed, and fail with this
    // message without it.
    QVERIFY2(fs::is_directory(test::OpenArenaData), "openarena-data is not installed");
    auto* setup = new Setup(state);
    // This uses the real KnownGames list, with no user directory under home.
    setup->setGamePlaces(dir->path() / "home", KnownGames());
    setup->show();
    setup->load();
    const QString opened = Child<DirectoryList>(setup, "Dir1")->directory();
    QVERIFY2(opened.endsWith(QStringLiteral("openarena/baseoa")), qPrintable(opened));
    QTRY_VERIFY(Child<QLabel>(setup, "GameHint")
                    ->text()
                    .startsWith(QStringLiteral("The player models are in pak2-players.pk3, ")));
  }

  // The free OpenArena data as Debian installs it: after Yes the user's game directory
  // holds what unzip of every archive in the engine's order gives, byte for byte.
  void yesOnTheRealOpenArenaDataGivesWhatUnzipGives() {
    QVERIFY2(fs::is_directory(test::OpenArenaData), "openarena-data is not installed");
    const auto home = dir->path() / "home";
    const auto user = home / ".openarena" / "baseoa";
    fs::create_directories(user);
    Setup* setup = ShowSetup(state);
    setup->setGamePlaces(home, {{".openarena/baseoa", {test::OpenArenaData}}});
    QCOMPARE(pressOk(setup, user), (QStringList{unpackQuestion(user), progressLabel(user)}));
    QCOMPARE(OpenWindowNames(), QStringList{"Mainform"});

    const auto unzipped = dir->path() / "unzipped";
    // The reference tree is what unzipping the same data's player models gives.
    test::UnzipPlayerModels(test::OpenArenaData, unzipped);
    const auto expected = RegularFilesBelow(unzipped);
    // The two file lists must match before the bytes are compared.
    QCOMPARE(RegularFilesBelow(user), expected);
    for (const auto& name : expected) {
      // QFAIL names the first file whose bytes differ.
      if (FileBytes(user / name) != FileBytes(unzipped / name)) {
        QFAIL(name.c_str());
      }
    }
  }
};

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::SetupUnpackTest)
#include "SetupUnpackTest.moc"
