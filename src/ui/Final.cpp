/*
 * Runs the last wizard window, where the user picks an icon and chooses what to produce: readme,
 * bot, archive, or another skin. createClicked runs these steps in order. It checks the skin if an
 * archive is wanted, copies the icons, writes the readme (with an optional description), makes or
 * extends the archive, shows a summary, and then either starts over at the main window or closes.
 * Each failed step returns early and leaves the window open with its choices. The check report can
 * also be opened on its own. The report re-runs the check whenever a file it read is saved again.
 * The hidden Check1 bot flag is shared with the Bot dialog and forces the readme.
 */
#include "ui/Final.h"

#include "bot/BotFiles.h"
#include "pack/Archiver.h"
#include "pack/IconReadme.h"
#include "platform/PictureDecoder.h"
#include "ui/Addimage.h"
#include "ui/Bot.h"
#include "ui/CheckReport.h"
#include "ui/Describe.h"
#include "ui/ExistingArchiveQuestion.h"
#include "ui/Mainform.h"
#include "ui/ModelView.h"
#include "ui/Pakchoice.h"
#include "ui/Summary.h"
#include "ui/TeamColours.h"
#include "ui/TryAndShow.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "ui/controls/FileWatch.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>
#include <optional>

namespace vendrimoor {

namespace {

// Creates a child widget of type T with an object name and a fixed place; the parent owns it.
template <typename T>
T* Make(QWidget* parent, const char* name, const QRect& place) {
  auto* widget = new T(parent);
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(place);
  return widget;
}

} // namespace

Final::Final(WizardState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("Final"));
  setWindowTitle(QStringLiteral("Skin creation complete"));
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  UseDesignFont(this);

  Label1 = Make<QLabel>(this, "Label1", TwipsRect(120, 90, 6675, 945));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  File1 = Make<FileList>(this, "File1", TwipsRect(120, 1110, 2595, 2430));
  // Both cases are listed, so icons named in upper or lower case both appear.
  File1->setPattern(QStringLiteral("*.tga; *.TGA"));

  // The picture is stretched to fill this fixed square, whatever its own size.
  myimage = Make<QLabel>(this, "myimage", TwipsRect(450, 3720, 1485, 1485));
  myimage->setFrameStyle(QFrame::Box | QFrame::Plain);
  myimage->setLineWidth(1);
  myimage->setScaledContents(true);

  Label2 = Make<QLabel>(this, "Label2", TwipsRect(2820, 1170, 3945, 615));
  Label2->setText(QStringLiteral("You can only generate the PK3 file if you have installed the "
                                 "Winzip Command Interface as described in the readme.txt file."));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Frame2 = Make<QGroupBox>(this, "Frame2", TwipsRect(2820, 1890, 1935, 1335));
  Frame2->setTitle(QStringLiteral("Create PK3 file"));
  // The three options are one group: selecting one clears the others. None is selected
  // when the window opens.
  Option1 = Make<QRadioButton>(Frame2, "Option1", TwipsRect(120, 390, 1185, 195));
  Option1->setText(QStringLiteral("Create PK3"));
  Option2 = Make<QRadioButton>(Frame2, "Option2", TwipsRect(120, 690, 1695, 195));
  Option2->setText(QStringLiteral("Add to existing PK3"));
  Option3 = Make<QRadioButton>(Frame2, "Option3", TwipsRect(120, 990, 1665, 195));
  Option3->setText(QStringLiteral("Don't create PK3"));

  // The readme frame is drawn around the two check boxes, which belong to the window.
  Frame1 = Make<QGroupBox>(this, "Frame1", TwipsRect(4860, 1890, 1935, 1335));
  Frame1->setTitle(QStringLiteral("Readme file"));
  Check2 = Make<QCheckBox>(this, "Check2", TwipsRect(4920, 2190, 1725, 345));
  Check2->setText(QStringLiteral("Generate Readme"));
  Check4 = Make<QCheckBox>(this, "Check4", TwipsRect(4920, 2520, 1785, 345));
  Check4->setText(QStringLiteral("Add extra description"));

  Command3 = Make<QPushButton>(this, "Command3", TwipsRect(2910, 3510, 1785, 465));
  Command3->setText(QStringLiteral("Create a bot"));
  Check3 = Make<QCheckBox>(this, "Check3", TwipsRect(5010, 3600, 1755, 315));
  Check3->setText(QStringLiteral("Create another skin"));
  // Beside the icon preview, before "<< Back" in reading order.
  ViewButton = Make<QPushButton>(this, "ViewButton", TwipsRect(2040, 4320, 1185, 435));
  ViewButton->setText(QStringLiteral("3D View"));
  Command2 = Make<QPushButton>(this, "Command2", TwipsRect(3300, 4320, 1185, 435));
  Command2->setText(QStringLiteral("<< Back"));
  Command1 = Make<QPushButton>(this, "Command1", TwipsRect(5370, 4320, 1185, 435));
  Command1->setText(QStringLiteral("Create"));
  // Below "Create", in the free strip at the foot of the window; after it in reading order.
  CheckButton = Make<QPushButton>(this, "CheckButton", TwipsRect(5370, 4845, 1185, 435));
  CheckButton->setText(QStringLiteral("Check skin"));
  // Below "3D View": the team variants' step, opened again over this window.
  TeamButton = Make<QPushButton>(this, "TeamButton", TwipsRect(2040, 4845, 1185, 435));
  TeamButton->setText(QStringLiteral("Team colours"));
  // Seeing the skin in the game, and a picture to show it off.
  TryButton = Make<QPushButton>(this, "TryButton", TwipsRect(2040, 5370, 1185, 435));
  TryButton->setText(QStringLiteral("Try in game"));
  ShowcaseButton = Make<QPushButton>(this, "ShowcaseButton", TwipsRect(3300, 5370, 1785, 435));
  ShowcaseButton->setText(QStringLiteral("Showcase picture"));
  // The game trial belongs to this window and is started by "Try in game".
  trial_ = new GameTrial(this);

  // The bot flag: the user never sees it.
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->hide();

  resize(TwipsToPixels(7155), TwipsToPixels(6015));
  for (QAbstractButton* caption :
       std::initializer_list<QAbstractButton*>{Option1, Option2, Option3, Check2, Check4, Check3}) {
    // Shrinks each caption until its preferred width fits the width it was given in twips.
    CondenseUntilFits(caption, [caption] { return caption->sizeHint().width() <= caption->width(); });
  }

  PressFocusedButtonOnEnter(this);
  SetTabOrder({File1, Option1, Option2, Option3, Check2, Check4, Command3, Check3, ViewButton,
               TeamButton, Command2, Command1, CheckButton, TryButton, ShowcaseButton});

  connect(File1, &FileList::fileChosen, this, &Final::fileClicked);
  connect(Command1, &QPushButton::clicked, this, &Final::createClicked);
  connect(Command2, &QPushButton::clicked, this, &Final::backClicked);
  connect(Command3, &QPushButton::clicked, this, &Final::botClicked);
  connect(CheckButton, &QPushButton::clicked, this, &Final::checkClicked);
  connect(ViewButton, &QPushButton::clicked, this, &Final::viewClicked);
  connect(TeamButton, &QPushButton::clicked, this, &Final::teamClicked);
  connect(TryButton, &QPushButton::clicked, this, [this] { trial_->start(state_, this); });
  connect(ShowcaseButton, &QPushButton::clicked, this, &Final::showcaseClicked);
}

void Final::showcaseClicked() {
  const QString chosen = File1->fileName();
  // With no icon chosen, an empty path is passed on, and the showcase is made without an icon.
  const std::filesystem::path icon =
      chosen.isEmpty() ? std::filesystem::path() : ModelDirectory(state_) / PathFromText(chosen);
  const std::filesystem::path written = SaveShowcasePicture(state_, icon, this);
  // An empty result means nothing was written, so no message is shown.
  if (!written.empty()) {
    QMessageBox::information(this, QStringLiteral("Showcase picture"),
                             QStringLiteral("Written: %1").arg(PathText(written)));
  }
}

void Final::load() {
  Label1->setText(QStringLiteral("The .skin files have been created.  Please select the file you "
                                 "wish to use as your 64X64 TGA icon file from the list below:"));
  NameByCaption(Label1, File1);
  File1->setDirectory(PathText(ModelDirectory(state_)));
  // The description lives in the shared state, so it is cleared here to keep a line from a
  // previous skin out of this readme.
  state_.ExtraDescription.clear();
  // A skin opened to be changed keeps its icon unless another is chosen.
  if (!state_.OpenedSkin.empty()) {
    // The icon name is built from the opened skin's name; for example, "red" selects
    // "icon_red.tga" if the list holds it.
    selectIcon(FromBytes("icon_" + state_.OpenedSkin + ".tga"));
  }
}

void Final::fileClicked(const QString& name) {
  showpicture(PathText(ModelDirectory(state_) / PathFromText(name)));
  QCoreApplication::processEvents();
}

void Final::showpicture(const QString& filename) {
  QCoreApplication::processEvents();
  {
    // The picture is loaded from the model directory; the name from the list is relative to it.
    const Picture picture = LoadPicture(PathFromText(filename));
    // The square keeps its size whatever the picture's; one that cannot be read shows nothing.
    if (picture.ok()) {
      myimage->setPixmap(QPixmap::fromImage(picture.Image));
    } else {
      myimage->clear();
    }
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
}

void Final::createClicked() {
  if (Check1->isChecked()) {
    // A bot needs a readme, so the bot flag ticks "Generate Readme" before anything else is done.
    Check2->setChecked(true);
  }
  const QString icon = File1->fileName();
  if (icon.isEmpty()) {
    ShowWarning(this, QStringLiteral("No icon"),
                QStringLiteral("You have not selected an icon file."));
    return;
  }
  // Before anything is written: what the game will make of the skin, when an archive is
  // to be made of it. "Back" leaves the window open with its choices.
  if ((Option1->isChecked() || Option2->isChecked()) && !checkBeforeCreate()) {
    return;
  }
  // A failed step leaves the window open with its choices, so "Create" can be pressed again.
  if (!Guarded(this, [&] {
        // The chosen icon is copied from the listed directory, followed by the team icons.
        CopyIcon(state_, PathFromText(File1->directory()), ToBytes(icon));
        CopyTeamIcons(state_);
      })) {
    return;
  }
  if (Check2->isChecked()) {
    if (Check4->isChecked()) {
      // The dialog's Cancel unticks Check4 and clears the description, and the readme is then
      // written without it.
      Describe dialog(state_, *Check4, this);
      dialog.load();
      dialog.exec();
    }
    // The bot flag is passed on so the readme can mention the bot.
    if (!Guarded(this, [&] { WriteReadme(state_, Check1->isChecked()); })) {
      return;
    }
  }
  if ((Option1->isChecked() || Option2->isChecked()) && !makeArchive()) {
    return;
  }
  {
    // The summary lists what this run produced, built from the same flags that chose the steps
    // above.
    Summary summary(state_,
                    ListCreatedFiles(state_, Check2->isChecked(), Check1->isChecked(),
                                     Option1->isChecked() || Option2->isChecked(),
                                     Option2->isChecked()),
                    this);
    summary.exec();
  }
  if (Check3->isChecked()) {
    state_.ModelName.clear();
    state_.SkinName.clear();
    // Starting another skin clears the names and team choices before the main window opens on the
    // same state.
    state_.Teams = {};
    ShowMainform(state_);
  }
  // The window deletes itself on close.
  close();
}

bool Final::makeArchive() {
  const bool addToExisting = Option2->isChecked();
  if (addToExisting) {
    // "Add to existing PK3" first asks which archive to add to; the choice is read afterwards by
    // CanRunArchiver.
    Pakchoice dialog(state_, this);
    dialog.load();
    dialog.exec();
  }
  // "Create PK3" over an archive of the same name: nothing of it is dropped unasked.
  bool keepEntries = false;
  if (!addToExisting) {
    // Only "Create PK3" can overwrite a same-named archive, so only it asks; Keep switches to the
    // command that adds to the archive.
    const auto answer = AskAboutExistingArchive(this, state_, Check1->isChecked(), Check2->isChecked());
    if (answer == ExistingArchiveQuestion::Cancel) {
      return false;
    }
    keepEntries = answer == ExistingArchiveQuestion::Keep;
  }
  // For an addition whose archive was never chosen, this stops with an explanation instead of
  // running the archiver.
  if (!CanRunArchiver(state_, addToExisting)) {
    ShowWarning(this, QStringLiteral("No PK3 file"),
                QStringLiteral("You have not chosen a PK3 file to add your skin to, so no archive "
                               "has been made. Press \"Create\" again to choose one, or select "
                               "\"Don't create PK3\"."));
    return false;
  }
  return Guarded(this, [&] {
    WriteArchiveList(state_, Check1->isChecked(), Check2->isChecked());
    // The list of files is written before the archiver runs, since the archiver takes the files
    // from it.
    RunArchiver(state_, keepEntries ? KeepEntriesCommand(state_) : ArchiverCommand(state_, addToExisting));
  });
}

// Gathers the choices the check judges: the icon's full path if one is selected, whether an
// archive is wanted, and the bot and readme flags.
WizardChoices Final::choices() const {
  WizardChoices chosen;
  const QString icon = File1->fileName();
  if (!icon.isEmpty()) {
    chosen.Icon = PathFromText(File1->directory()) / PathFromText(icon);
  }
  chosen.Archive = Option1->isChecked() || Option2->isChecked();
  chosen.Bot = Check1->isChecked();
  // The readme counts as chosen when there is a bot, matching createClicked, which ticks it for a
  // bot.
  chosen.Readme = Check2->isChecked() || chosen.Bot;
  return chosen;
}

namespace {

// The check's result, or why it could not be made.
struct CheckOutcome {
  std::optional<WizardCheckResult> Result;
  QString CannotCheck;
};

// The wait cursor is restored after either kind of failure, because both catch blocks fall through
// to the restore.
CheckOutcome RunCheck(const WizardState& state, const WizardChoices& chosen) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CheckOutcome outcome;
  try {
    outcome.Result = CheckWizardSkin(state, chosen);
  } catch (const FileError& error) {
    // A file error names its path before its reason.
    outcome.CannotCheck =
        PathText(error.path()) + QStringLiteral(": ") + QString::fromLocal8Bit(error.reason());
  } catch (const std::exception& error) {
    outcome.CannotCheck = QString::fromLocal8Bit(error.what());
  }
  QApplication::restoreOverrideCursor();
  return outcome;
}

// Checks again whenever a file of its own that the check read is saved anew while the
// report is open: a picture mended in the painter's editor shows in the report at once.
void FollowCheckedFiles(CheckReport* report, const WizardState& state,
                        const WizardChoices& chosen, const std::vector<std::filesystem::path>& files) {
  // The watch is a child of the report and is deleted with it, so no check runs after the report
  // closes.
  auto* watch = new FileWatch(report);
  watch->watch(files);
  // state is captured by reference and chosen by copy; each re-check points the watch at the files
  // that check read, which may differ from the last set.
  QObject::connect(watch, &FileWatch::changed, report, [report, watch, &state, chosen] {
    const CheckOutcome outcome = RunCheck(state, chosen);
    if (outcome.Result) {
      report->showFindings(outcome.Result->Findings, outcome.Result->JudgedFiles);
      watch->watch(outcome.Result->OwnFiles);
    } else {
      // A later check that cannot run replaces the findings with its reason, in the same report.
      report->showCannotCheck(outcome.CannotCheck);
    }
  });
}

// Runs the check and makes its report; nullptr when it found nothing and skipClean is set.
std::unique_ptr<CheckReport> CheckedReport(const WizardState& state, const WizardChoices& chosen,
                                           CheckReport::Purpose purpose, bool skipClean,
                                           QWidget* parent) {
  const CheckOutcome outcome = RunCheck(state, chosen);
  if (!outcome.Result) {
    // A check that could not run always gets a report, with no file watch, even when skipClean is
    // set.
    return std::make_unique<CheckReport>(outcome.CannotCheck, purpose, parent);
  }
  // A clean check before Create shows nothing and lets creation go on.
  if (outcome.Result->Findings.empty() && skipClean) {
    return nullptr;
  }
  auto report = std::make_unique<CheckReport>(outcome.Result->Findings,
                                              outcome.Result->JudgedFiles, purpose, parent);
  FollowCheckedFiles(report.get(), state, chosen, outcome.Result->OwnFiles);
  return report;
}

} // namespace

void Final::checkClicked() {
  // skipClean is false here, so a report always comes back and a clean check still shows the files
  // it read.
  const auto report = CheckedReport(state_, choices(), CheckReport::Purpose::Report, false, this);
  report->exec();
}

bool Final::checkBeforeCreate() {
  const auto report =
      CheckedReport(state_, choices(), CheckReport::Purpose::BeforeCreate, true, this);
  // No report means a clean check. Otherwise only the report's Create button, which accepts, lets
  // creation go on.
  return !report || report->exec() == QDialog::Accepted;
}

void Final::backClicked() {
  // Opens the image selection window again and closes this one; the shared state carries over.
  ShowAddimage(state_);
  close();
}

void Final::selectIcon(const QString& name) {
  // Setting the same directory again lists it afresh, so a file written since the last listing can
  // be found.
  File1->setDirectory(File1->directory());
  // The name must match a listed entry exactly; if none matches, the selection is left as it was.
  const auto found = File1->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty()) {
    File1->setCurrentItem(found.first());
  }
}

void Final::viewClicked() {
  ShowModelView(state_);
}

void Final::teamClicked() {
  ReviseTeamColours(state_, this);
}

void Final::botClicked() {
  // The name test comes before the dialog, so a skin name the game could not use as a bot name
  // never reaches the bot files.
  if (!CanNameBot(state_.SkinName)) {
    ShowWarning(this, QStringLiteral("No bot for this name"),
                QStringLiteral("The game reads a bot's name only up to the first blank, so a bot "
                               "named \"%1\" could never join a game. The skin itself is not "
                               "affected. To make it a bot, go back and give the skin a name "
                               "without blanks.")
                    .arg(FromBytes(state_.SkinName)));
    return;
  }
  // The Bot dialog ticks or unticks the hidden Check1 itself; its return value is not needed here.
  ShowBot(state_, *Check1, this);
}

Final* ShowFinal(WizardState& state) {
  // The window has no parent; WA_DeleteOnClose, set in the constructor, ends its life when it
  // closes.
  auto* window = new Final(state);
  window->load();
  window->show();
  return window;
}

} // namespace vendrimoor
