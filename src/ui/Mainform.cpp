/*
 * Runs the model selection step. The constructor builds a folder list on the left and a name field
 * with a skin chooser on the right. load reads the settings, derives the players directory and
 * opens the list there or at the remembered model. From then on, each directory opened in the list
 * updates ModelName through modelNameRule. "Next >>" then checks, in order, that the folder holds
 * a loadable model, that it has a description, that the skin has a name and that the skin can be
 * prepared, before it hands over to the image selection window. A ModelFolders child, found again
 * by its object name, answers the model questions.
 */
#include "ui/Mainform.h"

#include "settings/Settings.h"
#include "skin/ModelDescription.h"
#include "ui/Addimage.h"
#include "ui/ModelFolders.h"
#include "ui/ModelView.h"
#include "ui/Setup.h"
#include "ui/SkinChooser.h"
#include "ui/SkinNameRule.h"
#include "ui/ViewWarmUp.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/DirectoryList.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrimoor {

namespace {

// The label text while no model is chosen. It is also stored as ModelName in that case, which is
// why viewClicked refuses it and load's reopening falls back to an ancestor.
const QString NoModel = QStringLiteral("None Selected");

// A QLabel draws its text with the palette's WindowText role, so the colour is set there.
void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

} // namespace

Mainform::Mainform(WizardState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("Mainform"));
  setWindowTitle(QStringLiteral("Quake 3 Arena Vendrimoor - Model selection"));
  setWindowFlags(Qt::Window);
  // Closing deletes the window, so Cancel and runSetupClicked end its life through close();
  // ShowMainform's failure path deletes it directly instead.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* Label1 = new QLabel(QStringLiteral(
      "To link skin image files to a Quake 3 model, first select the model from the list "
      "shown.  If the player model directories are not shown, you will need to run the setup "
      "program again.  "));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);

  auto* Label2 = new QLabel(QStringLiteral("Model:"));
  Label2->setObjectName(QStringLiteral("Label2"));
  selectedmodel = new QLabel(NoModel);
  selectedmodel->setObjectName(QStringLiteral("selectedmodel"));

  auto* Label3 = new QLabel(QStringLiteral("You need to give your skin a name:"));
  Label3->setObjectName(QStringLiteral("Label3"));
  Text1 = new QLineEdit;
  Text1->setObjectName(QStringLiteral("Text1"));
  NameByCaption(Label3, Text1);
  skins_ = new SkinChooser(state_);

  Dir1 = new DirectoryList;
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setAccessibleName(QStringLiteral("Model selection"));
  auto* Frame1 = new QGroupBox(QStringLiteral("Model selection"));
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* frameLayout = new QVBoxLayout(Frame1);
  frameLayout->addWidget(Dir1);

  Command2 = new QPushButton(QStringLiteral("Cancel"));
  Command2->setObjectName(QStringLiteral("Command2"));
  runsetup = new QPushButton(QStringLiteral("Re-run Setup"));
  runsetup->setObjectName(QStringLiteral("runsetup"));
  Command1 = new QPushButton(QStringLiteral("Next >>"));
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);

  // The model as it looks in the game (its own skin, or the skin opened so far), before the
  // first slot.
  viewButton = new QPushButton(QStringLiteral("3D View"));
  viewButton->setObjectName(QStringLiteral("ViewButton"));

  auto* modelLine = new QHBoxLayout;
  modelLine->addWidget(Label2);
  modelLine->addWidget(selectedmodel, 1);
  modelLine->addWidget(viewButton);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(runsetup);
  buttons->addWidget(Command1);

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addSpacing(12);
  left->addLayout(modelLine);
  left->addSpacing(12);
  left->addWidget(Label3);
  left->addWidget(Text1);
  left->addSpacing(12);
  left->addWidget(skins_, 1);
  left->addLayout(buttons);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addWidget(Frame1, 1);
  resize(640, 400);

  PressFocusedButtonOnEnter(this);
  // The list comes first: the instructions ask for the model before the name.
  SetTabOrder({Dir1, viewButton, Text1, skins_->list(), skins_->openButton(),
               Command2, runsetup, Command1});

  // Folders of the players directory that hold no model the game can load are not offered.
  auto* models = new ModelFolders(state_, this);
  // viewClicked and nextClicked find this object again with findChild by this exact name, so
  // renaming it breaks both.
  models->setObjectName(QStringLiteral("ModelFolders"));
  // The note is asked for each listed entry, and only entries directly inside the players
  // directory are judged. models is a child of this window and is deleted with it.
  Dir1->setEntryNote([this, models](const QString& directory, const QString& name) {
    if (directory != PlayerPath_) {
      return QString();
    }
    const QString missing = models->missingParts(ToBytes(name));
    return missing.isEmpty() ? QString() : QStringLiteral("no model: ") + missing;
  });

  // Qt runs both slots in connection order, so ModelName and the label are updated before the skin
  // list shows the new directory.
  connect(Dir1, &DirectoryList::directoryOpened, this, &Mainform::modelNameRule);
  connect(Dir1, &DirectoryList::directoryOpened, skins_, &SkinChooser::showModel);
  // Opening an existing skin fills the name field, which nextClicked later stores as SkinName.
  connect(skins_, &SkinChooser::skinOpened, Text1, &QLineEdit::setText);
  connect(Command1, &QPushButton::clicked, this, &Mainform::nextClicked);
  connect(viewButton, &QPushButton::clicked, this, &Mainform::viewClicked);
  connect(runsetup, &QPushButton::clicked, this, &Mainform::runSetupClicked);
  connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

bool Mainform::load(QString& error) {
  bool complete = false;
  try {
    // A readable but missing or partial file comes back as false; an unreadable one throws
    // FileError, reported with its path and reason.
    complete = ReadSettings(state_);
  } catch (const FileError& failure) {
    error = QStringLiteral("The settings file %1 cannot be read: %2. Please run the setup again.")
                .arg(PathText(failure.path()), FromBytes(failure.reason()));
    return false;
  }
  // An empty BaseDir is treated like a missing file, because the players path is built from it.
  if (!complete || state_.BaseDir.empty()) {
    error = QStringLiteral("The settings file %1 is missing or incomplete, so the players "
                           "directory is not known. Please complete the setup.")
                .arg(PathText(SettingsPath(ConfigDirectory(state_))));
    return false;
  }
  PlayerPath_ = DirectoryList::NormalPath(FromBytes(state_.BaseDir) + QStringLiteral("/models/players"));
  // Cached so modelNameRule and nextClicked can tell by length alone whether the open directory
  // lies below the players directory.
  PlayerPathLength = static_cast<int>(PlayerPath_.size());
  // A directory that no longer exists (such as "None Selected") opens its nearest ancestor.
  Dir1->setDirectory(state_.ModelName.empty()
                         ? PlayerPath_
                         : PlayerPath_ + QDir::separator() + FromBytes(state_.ModelName));
  Text1->setText(FromBytes(state_.SkinName));
  return true;
}

// Only lengths are compared: below the players directory the model name is the open path's
// tail beyond the players directory and its separator.
void Mainform::modelNameRule(const QString& openDirectory) {
  // hasPlayers only decides whether the label text changes; ModelName is set either way.
  const bool hasPlayers = openDirectory.contains(QStringLiteral("players"));
  const auto n = static_cast<int>(openDirectory.size());
  int k = 0;
  if (n > PlayerPathLength) {
    // The extra 1 skips the separator. Example: players path "/q/baseq3/models/players" (24
    // characters) and open path "/q/baseq3/models/players/sarge" (30) give k = 30 - 24 - 1 = 5,
    // and right(5) is "sarge".
    k = n - PlayerPathLength - 1;
    SetTextColour(selectedmodel, Qt::black);
  }
  state_.ModelName = ToBytes(openDirectory.right(k));
  // At or above the players directory k stays 0, so the empty tail is replaced by NoModel and the
  // label turns red. Black comes back only when a deeper directory opens.
  if (n <= PlayerPathLength) {
    state_.ModelName = ToBytes(NoModel);
    SetTextColour(selectedmodel, QColor(255, 0, 0));
  }
  // A directory outside the players tree still changes ModelName, but the label keeps showing the
  // previous name.
  if (hasPlayers) {
    selectedmodel->setText(FromBytes(state_.ModelName));
  }
}

void Mainform::viewClicked() {
  auto* models = findChild<ModelFolders*>(QStringLiteral("ModelFolders"));
  // missingParts returns "" when the game files cannot be read, so in that case any named folder
  // is let through to the view.
  if (state_.ModelName.empty() || FromBytes(state_.ModelName) == NoModel ||
      !models->missingParts(state_.ModelName).isEmpty()) {
    ShowWarning(this, QStringLiteral("3D View"),
                QStringLiteral("Please select a model from the list first."));
    return;
  }
  // ModelConfigPath is pointed at this model before the view is shown.
  state_.ModelConfigPath = ModelConfigPathFor(state_, state_.ModelName);
  ShowModelView(state_);
}

void Mainform::nextClicked() {
  const QString open = Dir1->directory();
  const auto n = static_cast<int>(open.size());
  // There are three outcomes. A directory below the players directory whose path contains
  // "players" is checked and carried forward; one at or above it gets a warning; a longer path
  // without "players" does nothing.
  if (n > PlayerPathLength && open.contains(QStringLiteral("players"))) {
    auto* models = findChild<ModelFolders*>(QStringLiteral("ModelFolders"));
    if (const QString missing = models->missingParts(state_.ModelName); !missing.isEmpty()) {
      ShowWarning(this, QStringLiteral("No model"),
                  QStringLiteral("The folder %1 holds no model the game can load (%2). Please "
                                 "select a model ")
                      .arg(open, missing));
      return;
    }
    state_.ModelConfigPath = ModelConfigPathFor(state_, state_.ModelName);
    const bool present = ModelDescriptionPresent(state_);
    // SkinName is stored before the description offer, so the typed name is kept even when the
    // user stops at that box.
    state_.SkinName = ToBytes(Text1->text());
    // Without a description the box offers to describe the model, and goes on once it has.
    if (!present && !models->offerToDescribe(this, state_)) {
      return;
    }
    // The name is judged only once the model has a description. An empty name warns first, then a
    // name IsStorableSkinName rejects; only then must prepareSkin succeed.
    if (state_.SkinName.empty()) {
      ShowWarning(this, QStringLiteral("No name"), QStringLiteral("Please type a name for your skin "));
    } else if (!IsStorableSkinName(Text1->text())) {
      ShowWarning(this, QStringLiteral("Invalid name"), InvalidSkinNameText());
    } else if (skins_->prepareSkin()) {
      // The image selection window closes this one as it loads.
      ShowAddimage(state_);
    }
  } else if (n <= PlayerPathLength) {
    ShowWarning(this, QStringLiteral("No model"), QStringLiteral("Please select a model "));
  }
}

// Setup is shown before this window closes and deletes itself.
void Mainform::runSetupClicked() {
  ShowSetup(state_);
  close();
}

void Mainform::closeEvent(QCloseEvent* event) {
  // Every close is accepted; with WA_DeleteOnClose the window is then deleted. Esc never gets
  // here, since reject does nothing.
  event->accept();
}

Mainform* ShowMainform(WizardState& state) {
  auto* window = new Mainform(state);
  QString error;
  // The unshown window is deleted and Setup opens with the reason as a warning over it, so a
  // caller must handle nullptr.
  if (!window->load(error)) {
    delete window;
    Setup* setup = ShowSetup(state);
    ShowWarning(setup, QStringLiteral("Settings missing"), error);
    return nullptr;
  }
  window->show();
  // Its "3D View" button opens the view readied meanwhile.
  StartViewWarmUpAfterShown(window, state.BaseDir);
  return window;
}

} // namespace vendrimoor
