/*
 * A panel that lists the skins the game has for the current model and lets the user open one as a
 * starting point. showModel refills the list and forgets the opened skin when the model changes.
 * prepareSkin runs before the wizard moves on. It rejects names of skins the game ships, asks
 * before existing files are replaced, clears the slot images and, when a skin is to be started
 * from, reads its choices into the state. game() caches the opened game source and reopens it only
 * when BaseDir changes.
 */
#include "ui/SkinChooser.h"

#include "engine/GameFiles.h"
#include "engine/PlayerScene.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "skin/ExistingSkin.h"
#include "skin/ModelDescription.h"
#include "skin/SlotSequence.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/WarningBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrimoor {

namespace {

// The bare skin name. The item text also carries the places where the skin was found.
constexpr int SkinNameRole = Qt::UserRole;

// Asks before the files of an existing skin are replaced. Open (unless the skin is the one
// opened already), Replace or Cancel; Cancel is the default and Esc's answer, so a hasty
// Enter replaces nothing.
QMessageBox::StandardButton AskAboutExistingSkin(QWidget* parent, const WizardState& state,
                                                 const std::vector<std::filesystem::path>& files,
                                                 bool opened) {
  QStringList names;
  for (const auto& file : files) {
    names << PathText(file.filename());
  }
  const QString skin = FromBytes(state.SkinName);
  const QString model = FromBytes(state.ModelName);
  QString text = opened ? QStringLiteral("You opened the skin \"%1\" of the model %2. Writing it "
                                         "again replaces these files in %3:")
                        : QStringLiteral("The skin \"%1\" of the model %2 exists. Writing a skin "
                                         "of this name replaces these files in %3:");
  // The arguments fill %1 skin, %2 model and %3 model directory, and the names of the files
  // follow, one per line.
  text = text.arg(skin, model, PathText(ModelDirectory(state))) + QStringLiteral("\n\n") +
         names.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
  text += opened ? QStringLiteral("Replace them, or cancel to type another name.")
                 : QStringLiteral("Open the skin to start from its choices, replace it with a "
                                  "skin begun from nothing, or cancel to type another name.");
  QMessageBox box(QMessageBox::Question, QStringLiteral("Skin exists"), text,
                  QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("SkinExistsBox"));
  // Open is offered only when the existing skin is not the one opened already, since opening it
  // again would change nothing.
  if (!opened) {
    box.addButton(QMessageBox::Open)->setText(QStringLiteral("&Open It"));
  }
  box.addButton(QMessageBox::Yes)->setText(QStringLiteral("&Replace"));
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

SkinChooser::SkinChooser(WizardState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("SkinChooser"));
  SkinLabel = new QLabel(QStringLiteral("&Skins of this model:"));
  SkinLabel->setObjectName(QStringLiteral("SkinLabel"));
  SkinList = new QListWidget;
  SkinList->setObjectName(QStringLiteral("SkinList"));
  SkinLabel->setBuddy(SkinList);
  SkinList->setAccessibleName(QStringLiteral("Skins of this model"));
  OpenSkin = new QPushButton(QStringLiteral("O&pen Skin"));
  OpenSkin->setObjectName(QStringLiteral("OpenSkin"));
  OpenSkin->setAccessibleDescription(
      QStringLiteral("Fills the image slots from the highlighted skin when you press Next"));
  OpenedNote = new QLabel;
  OpenedNote->setObjectName(QStringLiteral("OpenedNote"));
  OpenedNote->setWordWrap(true);
  OpenedNote->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* openLine = new QHBoxLayout;
  openLine->addStretch(1);
  openLine->addWidget(OpenSkin);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SkinLabel);
  layout->addWidget(SkinList, 1);
  layout->addLayout(openLine);
  layout->addWidget(OpenedNote);

  connect(OpenSkin, &QPushButton::clicked, this, &SkinChooser::openHighlighted);
  // Enter or a double click on a skin opens it.
  connect(SkinList, &QListWidget::itemDoubleClicked, this, &SkinChooser::openHighlighted);
  SkinList->installEventFilter(this);
  connect(SkinList, &QListWidget::currentRowChanged, this,
          [this](int row) { OpenSkin->setEnabled(row >= 0); });
  OpenSkin->setEnabled(false);
  showOpened();
}

bool SkinChooser::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a highlighted skin opens it and goes no further: the list's own handling would
  // pass it on to the window's default button, "Next >>".
  if (watched == SkinList && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter is taken only when an item is current. Otherwise it still reaches the default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && SkinList->currentItem()) {
      openHighlighted();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

const GameSource* SkinChooser::game() {
  // The source is reopened when none is cached or the base directory has changed. After a failure
  // the cache stays empty and gameBase_ unchanged, so the next call tries again.
  if (!game_ || gameBase_ != state_.BaseDir) {
    game_.reset();
    try {
      game_ = OpenGameSource(std::filesystem::path(state_.BaseDir));
      gameBase_ = state_.BaseDir;
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return &*game_;
}

void SkinChooser::showModel() {
  // A change of model forgets the opened skin. A refresh for the same model keeps it.
  if (model_ != state_.ModelName) {
    opened_.clear();
    openedPlace_.clear();
    model_ = state_.ModelName;
  }
  SkinList->clear();
  // Only a model directory that is there is worth opening the game's archives for.
  bool model = false;
  // Any exception while building the model path counts as "no model", so the skin list stays
  // empty.
  try {
    std::error_code ec;
    model = !state_.ModelName.empty() && std::filesystem::is_directory(ModelDirectory(state_), ec);
  } catch (const std::exception&) {
  }
  const GameSource* source = model ? game() : nullptr;
  if (source) {
    std::vector<ModelSkin> skins;
    try {
      skins = ListModelSkins(*source->Files, state_.ModelName);
    } catch (const std::exception&) {
      // An unreadable model directory lists no skins; "Next >>" reports what is wrong.
    }
    for (const ModelSkin& skin : skins) {
      QStringList places;
      for (const auto& place : skin.Places) {
        places << FromBytes(place);
      }
      // Example: skin "blue" found in places a and b is listed as "blue (a, b)".
      auto* item = new QListWidgetItem(
          QStringLiteral("%1 (%2)").arg(FromBytes(skin.Name), places.join(QStringLiteral(", "))),
          SkinList);
      item->setData(SkinNameRole, FromBytes(skin.Name));
    }
  }
  // After clear() no row is current, so this normally disables Open until a row is picked.
  OpenSkin->setEnabled(SkinList->currentRow() >= 0);
  showOpened();
}

void SkinChooser::openHighlighted() {
  QListWidgetItem* item = SkinList->currentItem();
  if (!item) {
    return;
  }
  opened_ = ToBytes(item->data(SkinNameRole).toString());
  const QString text = item->text();
  // From "blue (a, b)" this keeps "(a, b)" for the opened note.
  openedPlace_ = text.mid(text.indexOf(QLatin1Char('(')));
  showOpened();
  emit skinOpened(FromBytes(opened_));
}

void SkinChooser::showOpened() {
  if (opened_.empty()) {
    OpenedNote->setText(QStringLiteral("Open a skin to change it, or type a new name to begin "
                                       "from nothing."));
    return;
  }
  OpenedNote->setText(QStringLiteral("Opened: %1 %2. \"Next >>\" fills the image slots from it; "
                                     "type another name to write it as a new skin.")
                          .arg(FromBytes(opened_), openedPlace_));
}

// Returns true when the wizard may go on and false to stay on this page. The description is parsed
// into the copy, so state_ changes only once every check has passed.
bool SkinChooser::prepareSkin() {
  // The description gives the part names, and so the names of the files to be written. One
  // that cannot be read is reported by the image selection as it loads.
  WizardState probe = state_;
  std::vector<std::string> description;
  try {
    description = ReadLines(FromStartDir(state_, state_.ModelConfigPath));
    ParseModelDescription(probe, description);
  } catch (const FileError&) {
    state_.OpenedSkin.clear();
    ForgetSlotImages(state_);
    return true;
  }
  const GameSource* source = game();
  if (source) {
    // A name that the game ships for this model is refused outright, even if the user opened that
    // very skin.
    if (const auto shipped = ShippedSkinFile(*source->Files, probe, state_.SkinName)) {
      ShowWarning(window(), QStringLiteral("Name of a game skin"),
                  QStringLiteral("The game ships a skin named \"%1\" for the model %2 (%3 in %4). "
                                 "Skin files of that name beside the model would hide the "
                                 "game's own skin wherever the game shows it. Please type "
                                 "another name; to start from the game's skin, open it from the "
                                 "list and give it a name of your own.")
                      .arg(FromBytes(state_.SkinName), FromBytes(state_.ModelName),
                           FromBytes(shipped->Path), PathText(shipped->Origin.Path.filename())));
      return false;
    }
  }
  // The start is the skin opened from the list, if any. On Open it becomes the typed name's own
  // skin. Replace keeps the opened skin, or nothing.
  std::string start = opened_;
  const auto existing = ExistingSkinFiles(probe);
  if (!existing.empty()) {
    const bool alreadyOpened = opened_ == state_.SkinName;
    switch (AskAboutExistingSkin(window(), probe, existing, alreadyOpened)) {
    case QMessageBox::Open:
      start = state_.SkinName;
      break;
    case QMessageBox::Yes:
      break;
    default:
      return false;
    }
  }
  ForgetSlotImages(state_);
  state_.OpenedSkin.clear();
  // With no skin to start from, or no readable game, the slots stay empty and the wizard goes on.
  if (start.empty() || !source) {
    return true;
  }
  SkinChoices choices;
  // The cursor is restored right after Guarded returns, whether reading succeeded or failed.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool read = Guarded(window(), [&] {
    std::vector<std::string> problems;
    // Problems met while loading the shader scripts are collected here but not shown.
    const ShaderIndex scripts = LoadShaderScripts(source->List, source->Read, problems);
    choices = ReadSkinChoices(probe, description, *source->Files, scripts, start);
  });
  QApplication::restoreOverrideCursor();
  if (!read) {
    return false;
  }
  ApplySkinChoices(state_, choices);
  // OpenedSkin is set only after the choices have been applied, so a failed read leaves it
  // cleared.
  state_.OpenedSkin = start;
  if (!choices.Notes.empty()) {
    QStringList notes;
    for (const auto& note : choices.Notes) {
      notes << FromBytes(note);
    }
    ShowWarning(window(), QStringLiteral("Skin opened"), notes.join(QLatin1Char('\n')));
  }
  return true;
}

} // namespace vendrimoor
