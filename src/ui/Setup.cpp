/*
 * The Setup window collects the game's base directory, the archiver's directory and the author's
 * name, email and web address, and writes them with WriteSettings. ShowSetup creates the window,
 * shows it and then calls load, which fills the fields from a settings file when one exists and
 * records that in cfgExists_. OK first offers to unpack the player models from the game's
 * archives, then checks for model directories, writes the settings, opens the main window and
 * closes. Cancel and Esc open the main window only when settings existed, and the close box only
 * closes. Each directory opened in the game list schedules one hint, through a zero timer, about
 * where that game keeps its player models.
 */
#include "ui/Setup.h"

#include "engine/GameFiles.h"
#include "game/Unpack.h"
#include "settings/Settings.h"
#include "ui/Mainform.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/DriveList.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <system_error>

namespace vendrimoor {

namespace {

// Builds a titled group with the drive list above the directory list, which takes all the extra
// height, and pairs the two lists.
QGroupBox* DirectoryFrame(const QString& name, const QString& caption, DriveList* drive,
                          DirectoryList* dir) {
  auto* frame = new QGroupBox(caption);
  frame->setObjectName(name);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(drive);
  layout->addWidget(dir, 1);
  drive->pairWith(dir);
  // Named by the frame's caption, which stands for both.
  dir->setAccessibleName(caption);
  drive->setAccessibleName(caption + QStringLiteral(" drive"));
  return frame;
}

// "a", "a and b", "a, b and c"; past three, "a, b, c and 2 other archives".
QString Listed(const std::vector<std::string>& names) {
  // Example: five names a..e give the entries a, b, c and "2 other archives", which are joined as
  // "a, b, c and 2 other archives".
  QStringList shown;
  for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
    shown << FromBytes(names[i]);
  }
  if (names.size() > 3) {
    shown << QStringLiteral("%1 other archives").arg(names.size() - 3);
  }
  // With no entry or one entry there is no " and ". An empty list gives "", which callers read as
  // "no archive found".
  if (shown.size() < 2) {
    return shown.join(QString());
  }
  return shown.mid(0, shown.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
         shown.last();
}

// Returns true only for Yes. Yes is the default button, so Enter accepts, and Esc answers No.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setObjectName(QStringLiteral("QuestionBox"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

} // namespace

// home_ and games_ start from HomeDirectory() and KnownGames(). setGamePlaces can replace them,
// and both load and the unpack offer read them.
Setup::Setup(WizardState& state, QWidget* parent)
  : QDialog(parent), state_(state), home_(HomeDirectory()), games_(KnownGames()) {
  setObjectName(QStringLiteral("Setup"));
  setWindowTitle(QStringLiteral("Setup"));
  setWindowFlags(Qt::Window);
  // The window deletes itself when it closes, so the pointer returned by ShowSetup must not be
  // used after that.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* Label1 = new QLabel(QStringLiteral(
      "This the setup screen of the vendrimoor software.  "
      "You must select the baseq3 directory of Quake 3 Arena.  "
      "Please also show the directory that holds the archiver wzzip, which comes with this "
      "wizard in the directory it was started from.  "
      "Finally, the boxes on the right are used when the readme files are generated."));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);

  Drive1 = new DriveList;
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Dir1 = new DirectoryList;
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Drive2 = new DriveList;
  Drive2->setObjectName(QStringLiteral("Drive2"));
  Dir2 = new DirectoryList;
  Dir2->setObjectName(QStringLiteral("Dir2"));

  auto* Label2 = new QLabel(QStringLiteral("Please enter your name/nick"));
  Label2->setObjectName(QStringLiteral("Label2"));
  Text1 = new QLineEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  auto* Label4 = new QLabel(QStringLiteral("Please enter your email address"));
  Label4->setObjectName(QStringLiteral("Label4"));
  Text2 = new QLineEdit;
  Text2->setObjectName(QStringLiteral("Text2"));
  auto* Label3 = new QLabel(QStringLiteral("Please enter your web address"));
  Label3->setObjectName(QStringLiteral("Label3"));
  Text3 = new QLineEdit;
  Text3->setObjectName(QStringLiteral("Text3"));
  NameByCaption(Label2, Text1);
  NameByCaption(Label4, Text2);
  NameByCaption(Label3, Text3);

  Command1 = new QPushButton(QStringLiteral("OK"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("Cancel"));
  Command2->setObjectName(QStringLiteral("Command2"));

  auto* author = new QVBoxLayout;
  for (QWidget* widget : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Text1),
                          static_cast<QWidget*>(Label4), static_cast<QWidget*>(Text2),
                          static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text3)}) {
    author->addWidget(widget);
  }
  author->addStretch(1);

  GameHint = new QLabel;
  GameHint->setObjectName(QStringLiteral("GameHint"));
  GameHint->setWordWrap(true);
  GameHint->setTextFormat(Qt::PlainText);
  auto* gameFrame =
      DirectoryFrame(QStringLiteral("Frame1"), QStringLiteral("Directory setup"), Drive1, Dir1);
  gameFrame->layout()->addWidget(GameHint);

  auto* middle = new QHBoxLayout;
  middle->addWidget(gameFrame, 1);
  middle->addWidget(
      DirectoryFrame(QStringLiteral("Frame2"), QStringLiteral("Winzip Setup"), Drive2, Dir2), 1);
  middle->addLayout(author, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(720, 420);

  PressFocusedButtonOnEnter(this);
  SetTabOrder({Drive1, Dir1, Drive2, Dir2, Text1, Text2, Text3, Command2, Command1});

  // The hint reads the game's archives: after the list has shown its new directory.
  connect(Dir1, &DirectoryList::directoryOpened, this, [this] {
    // Several directoryOpened signals that arrive before the event loop runs again give a single
    // hint, because hintPending_ blocks new timers until showGameHint clears it.
    if (!hintPending_) {
      hintPending_ = true;
      QTimer::singleShot(0, this, &Setup::showGameHint);
    }
  });
  connect(Command1, &QPushButton::clicked, this, &Setup::okClicked);
  connect(Command2, &QPushButton::clicked, this, &Setup::cancelClicked);
}

void Setup::load() {
  // This is reset first so that a call to load always reflects whether the settings file is there
  // now.
  cfgExists_ = 0;
  // An installed wizard offers its archiver's folder before the first Setup; a portable
  // one's list opens at the start directory, which holds the archiver.
  if (!state_.ArchiverDir.empty()) {
    Dir2->setDirectory(FromBytes(state_.ArchiverDir));
  }
  // With no settings file, cfgExists_ stays 0 and the author fields stay empty. Cancel then closes
  // without opening the main window.
  if (!SettingsPresent(ConfigDirectory(state_))) {
    // The game list opens at the game the wizard finds, the user's own directory first.
    if (const auto found = FindGameDirectory(home_, games_); !found.empty()) {
      Dir1->setDirectory(PathText(found));
    }
    return;
  }
  cfgExists_ = 1;
  // If reading the settings fails, the lists keep their current places. cfgExists_ is already 1,
  // so Cancel still opens the main window.
  if (!Guarded(this, [&] { ReadSettings(state_); })) {
    return;
  }
  // A stored directory that has gone opens its nearest existing ancestor.
  Dir1->setDirectory(FromBytes(state_.BaseDir));
  Dir2->setDirectory(FromBytes(state_.ArchiverDir));
  Text1->setText(FromBytes(state_.AuthorName));
  Text2->setText(FromBytes(state_.AuthorEmail));
  Text3->setText(FromBytes(state_.AuthorWeb));
}

// This must be called before load or OK to take effect there. It decides where FindGameDirectory
// and LocateGame look.
void Setup::setGamePlaces(std::filesystem::path home, std::vector<KnownGame> games) {
  home_ = std::move(home);
  games_ = std::move(games);
}

void Setup::okClicked() {
  const QString baseDir = Dir1->directory();
  // The unpack offer comes first because unpacking can create the model directories that the next
  // check needs. Stay keeps the window open.
  if (offerUnpack(PathFromText(baseDir)) == Unpacked::Stay) {
    return;
  }
  if (!HasModelDirectories(PathFromText(baseDir))) {
    // Names the archives that hold the models where the game has them (pak0.pk3 otherwise).
    QString archives = playerModelArchives(PathFromText(baseDir));
    if (archives.isEmpty()) {
      archives = QStringLiteral("pak0.pk3");
    }
    ShowWarning(this, QStringLiteral("Directory error"),
                QStringLiteral("Cannot find model directories - have you unpacked %1 or "
                               "selected the correct directory?")
                    .arg(archives));
    return;
  }
  // The fields are in order: base directory, archiver directory, name, email, web address.
  const Settings settings{ToBytes(baseDir), ToBytes(Dir2->directory()), ToBytes(Text1->text()),
                          ToBytes(Text2->text()), ToBytes(Text3->text())};
  // If the write fails, Setup stays open and the main window is not shown.
  if (!Guarded(this, [&] { WriteSettings(ConfigDirectory(state_), settings); })) {
    return;
  }
  ShowMainform(state_);
  close();
}

// NotAsked: the models are already unpacked, the archives hold none, or the user says No. Stay:
// the directory is read-only, unpacking throws, or unpacking is cancelled. Done: the unpack ran
// through.
Setup::Unpacked Setup::offerUnpack(const std::filesystem::path& baseDir) {
  if (HasUnpackedPlayerModels(baseDir)) {
    return Unpacked::NotAsked;
  }
  const auto location = LocateGame(baseDir, home_, games_);
  const GameFiles game(location);
  if (!game.archivesHold("models/players")) {
    return Unpacked::NotAsked;
  }
  const QString target = PathText(baseDir);
  const QString title = QStringLiteral("Unpack player models");
  // Returns Stay so that the user sees the directory that offerUserDirectory may have opened
  // before pressing OK again.
  if (!IsWritableDirectory(baseDir)) {
    offerUserDirectory(baseDir, location);
    return Unpacked::Stay;
  }
  if (!AskYesNo(this, title,
                QStringLiteral("The player models are packed in the game's archives. Unpack them "
                               "into %1 now?")
                    .arg(target))) {
    return Unpacked::NotAsked;
  }

  UnpackReport report;
  const bool ranThrough = Guarded(this, [&] {
    const auto files = FilesToUnpack(game, baseDir, "models/players");
    // The progress range is 0 to the number of files. The window appears at once and blocks only
    // this window.
    QProgressDialog progress(QStringLiteral("Unpacking the player models into %1").arg(target),
                             QStringLiteral("Cancel"), 0, static_cast<int>(files.size()), this);
    progress.setObjectName(QStringLiteral("UnpackProgress"));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    report = Unpack(game, files, baseDir, [&](std::size_t done, std::size_t) {
      progress.setValue(static_cast<int>(done));
      // The callback returns false once Cancel has been pressed. report.Cancelled then keeps Setup
      // open.
      return !progress.wasCanceled();
    });
  });
  if (!ranThrough || report.Cancelled) {
    return Unpacked::Stay;
  }
  QStringList skipped;
  // Unreadable archives and files that failed to unpack are reported together in one warning, one
  // per line, archive problems as "archive: reason".
  for (const auto& problem : game.problems()) {
    skipped << PathText(problem.Archive) + QStringLiteral(": ") + FromBytes(problem.Reason);
  }
  for (const auto& problem : report.Problems) {
    skipped << FromBytes(problem);
  }
  if (!skipped.isEmpty()) {
    ShowWarning(this, title,
                QStringLiteral("These could not be read and were skipped:\n") +
                    skipped.join(QLatin1Char('\n')));
  }
  // Done is returned even when some files were skipped. okClicked still checks for model
  // directories afterwards.
  return Unpacked::Done;
}

void Setup::offerUserDirectory(const std::filesystem::path& baseDir, const GameLocation& location) {
  const QString title = QStringLiteral("Read-only directory");
  const QString cannot =
      QStringLiteral("%1 cannot be written to, so the player models cannot be unpacked there.")
          .arg(PathText(baseDir));
  // With no user directory, or one that is the chosen directory, there is nowhere else to offer,
  // so only a warning is shown.
  if (location.User.empty() || SameDirectory(location.User, baseDir)) {
    ShowWarning(this, title,
                cannot + QStringLiteral(" Please choose a game directory you can write to."));
    return;
  }
  const QString user = PathText(location.User);
  if (!AskYesNo(this, title,
                cannot + QStringLiteral(" The game also reads your own game directory %1. Open "
                                        "it in Setup?")
                             .arg(user))) {
    return;
  }
  Guarded(this, [&] {
    std::error_code ec;
    // The user's game directory may not exist yet. Creating it lets the directory list open it; an
    // error is raised as a FileError inside Guarded.
    std::filesystem::create_directories(location.User, ec);
    if (ec) {
      throw FileError(location.User, "cannot create the directory: " + ec.message());
    }
  });
  // Opening the new directory fires directoryOpened, which refreshes the hint.
  Dir1->setDirectory(user);
}

QString Setup::playerModelArchives(const std::filesystem::path& baseDir) const {
  try {
    // Any exception while locating or reading the game gives "", so OK falls back to naming
    // pak0.pk3 and the hint says no models were found.
    return Listed(PlayerModelArchives(GameFiles(LocateGame(baseDir, home_, games_))));
  } catch (const std::exception&) {
    return {}; // a game whose files cannot be read names no archive
  }
}

void Setup::showGameHint() {
  // This is cleared before the archives are read, so a directory opened meanwhile schedules a
  // fresh hint.
  hintPending_ = false;
  const auto dir = PathFromText(Dir1->directory());
  QString hint;
  if (HasUnpackedPlayerModels(dir)) {
    hint = QStringLiteral("The player models are unpacked here.");
  } else if (const QString archives = playerModelArchives(dir); !archives.isEmpty()) {
    hint = QStringLiteral("The player models are in %1, not unpacked here: OK offers to unpack "
                          "them.")
               .arg(archives);
  } else {
    hint = QStringLiteral("No player models here or in the game's archives.");
  }
  GameHint->setText(hint);
}

void Setup::cancelClicked() {
  // After a first run with no settings there is no main window to go back to, so Cancel only
  // closes.
  if (cfgExists_ == 1) {
    ShowMainform(state_);
  }
  close();
}

void Setup::reject() {
  // Esc takes the same path as Cancel, so it also opens the main window when settings exist.
  cancelClicked();
}

void Setup::closeEvent(QCloseEvent* event) {
  // Accepting without saving means the close box never writes settings or opens another window.
  event->accept();
}

Setup* ShowSetup(WizardState& state) {
  // The window is shown before load fills it. Its setDirectory calls then schedule the first game
  // hint.
  auto* window = new Setup(state);
  window->show();
  window->load();
  return window;
}

} // namespace vendrimoor
