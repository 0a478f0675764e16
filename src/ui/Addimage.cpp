/*
 * Shows the window where the painter gives each image slot of the model a picture, one prompt at a
 * time. The constructor only builds widgets; load closes the model-selection window, lists the
 * model directory and starts the slot sequence in the shared WizardState. "Use Image", "Keep
 * Choice" and a picked shader all end in recordImage, which either shows the next slot's prompt
 * or, after the last slot, writes the skin, shows the team colours and closes. "Back" steps to the
 * previous slot or, from the first, returns to model selection. ShowAddimage creates, loads and
 * shows the window, falling back to model selection when loading fails.
 */
#include "ui/Addimage.h"

#include "engine/GameSource.h"
#include "engine/ImageLoad.h"
#include "paint/NewPicture.h"
#include "platform/TextFile.h"
#include "skin/SkinWriter.h"
#include "state/SafeName.h"
#include "skin/SlotSequence.h"
#include "ui/Mainform.h"
#include "ui/EditPicture.h"
#include "ui/ModelView.h"
#include "ui/Preview.h"
#include "ui/ShaderSelect.h"
#include "ui/TeamColours.h"
#include "ui/ViewWarmUp.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vendrimoor {

Addimage::Addimage(WizardState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("Addimage"));
  setWindowTitle(QStringLiteral("Select image files"));
  setWindowFlags(Qt::Window);
  // The window is deleted once closed, so each path that calls close() does nothing after it.
  setAttribute(Qt::WA_DeleteOnClose);

  Label1 = new QLabel(QStringLiteral("Select image file."));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);

  // What the current slot has, when it has a choice already (a slot passed before, or one
  // filled from an opened skin).
  Chosen = new QLabel;
  Chosen->setObjectName(QStringLiteral("Chosen"));
  Chosen->setWordWrap(true);
  Chosen->setTextInteractionFlags(Qt::TextSelectableByMouse);

  File1 = new FileList;
  File1->setObjectName(QStringLiteral("File1"));
  // The formats the game loads (.jpeg and .png since ioquake3), in any letter case.
  File1->setPattern(QStringLiteral("*.tga;*.jpg;*.jpeg;*.png; *.TGA; *.JPG; *.JPEG; *.PNG"));

  BackButton = new QPushButton(QStringLiteral("<< Back"));
  BackButton->setObjectName(QStringLiteral("BackButton"));
  ImageButton = new QPushButton(QStringLiteral("Use Image >>"));
  ImageButton->setObjectName(QStringLiteral("ImageButton"));
  KeepButton = new QPushButton(QStringLiteral("&Keep Choice >>"));
  KeepButton->setObjectName(QStringLiteral("KeepButton"));
  KeepButton->setAccessibleDescription(QStringLiteral("Keeps the image this slot has and goes on"));
  PreviewButton = new QPushButton(QStringLiteral("Preview Image"));
  PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
  // The painter's own work on a picture: the selected one opened in their image editor, or a
  // new one started from the slot's picture in the model's own skin.
  EditButton = new QPushButton(QStringLiteral("Edit picture"));
  EditButton->setObjectName(QStringLiteral("EditButton"));
  EditButton->setAccessibleName(QStringLiteral("Edit picture"));
  EditButton->setAccessibleDescription(
      QStringLiteral("Opens the selected picture in your image editor"));
  NewButton = new QPushButton(QStringLiteral("Start a new picture"));
  NewButton->setObjectName(QStringLiteral("NewButton"));
  NewButton->setAccessibleName(QStringLiteral("Start a new picture"));
  NewButton->setAccessibleDescription(QStringLiteral(
      "Copies the model's own picture for this slot to a new name, with its paint template"));
  ViewButton = new QPushButton(QStringLiteral("3D View"));
  ViewButton->setObjectName(QStringLiteral("ViewButton"));
  ShaderButton = new QPushButton(QStringLiteral("Use Shader"));
  ShaderButton->setObjectName(QStringLiteral("ShaderButton"));

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BackButton);
  buttons->addWidget(ImageButton);
  buttons->addWidget(KeepButton);
  buttons->addWidget(PreviewButton);
  buttons->addWidget(EditButton);
  buttons->addWidget(NewButton);
  buttons->addWidget(ViewButton);
  buttons->addWidget(ShaderButton);
  buttons->addStretch(1);

  auto* middle = new QHBoxLayout;
  middle->addWidget(File1, 1);
  middle->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Chosen);
  layout->addLayout(middle, 1);
  resize(480, 360);

  NameByCaption(Label1, File1);
  PressFocusedButtonOnEnter(this);
  // Keep Choice comes last in the tab order, although it is third in the layout.
  SetTabOrder({File1, BackButton, ImageButton, PreviewButton, EditButton, NewButton, ViewButton,
               ShaderButton, KeepButton});

  connect(ImageButton, &QPushButton::clicked, this, &Addimage::imageClicked);
  connect(ShaderButton, &QPushButton::clicked, this, &Addimage::shaderClicked);
  connect(PreviewButton, &QPushButton::clicked, this, &Addimage::previewClicked);
  connect(EditButton, &QPushButton::clicked, this, &Addimage::editClicked);
  connect(NewButton, &QPushButton::clicked, this, &Addimage::newClicked);
  connect(BackButton, &QPushButton::clicked, this, &Addimage::backClicked);
  connect(ViewButton, &QPushButton::clicked, this, &Addimage::viewClicked);
  connect(KeepButton, &QPushButton::clicked, this, &Addimage::keepClicked);
}

bool Addimage::load(QString& error) {
  // Every visible model-selection window is closed, so it and this window are not shown together.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<Mainform*>(window) && window->isVisible()) {
      window->close();
    }
  }
  // The list is pointed at the model directory before the sequence begins. Only FileError is
  // caught below, so the NameOutsideDirectory that ModelDirectory can throw passes up to the
  // caller.
  File1->setDirectory(PathText(ModelDirectory(state_)));
  DescriptionLoad description;
  try {
    // A failed read fills error and returns false, so ShowAddimage can go back to model selection
    // with the message.
    description = BeginSlotSequence(state_);
  } catch (const FileError& failure) {
    error = QStringLiteral("The model description %1 cannot be read: %2.")
                .arg(PathText(failure.path()), FromBytes(failure.reason()));
    return false;
  }
  // The image count is kept because every later SlotPrompt needs it.
  Imagecount_ = description.Imagecount;
  // The warning is only stored here; ShowAddimage shows it once the window is visible. All three
  // %2 become TableSize, that is 16.
  if (description.DroppedPartLines > 0 || description.DroppedSlotLines > 0) {
    dropped_ = QStringLiteral("The model description %1 has more than %2 part lines or more "
                              "than %2 image slot lines. Only the first %2 of each are used.")
                   .arg(PathText(FromStartDir(state_, state_.ModelConfigPath)))
                   .arg(TableSize);
  }
  // Only this call passes first as true.
  showPrompt(FromBytes(SlotPrompt(state_, Imagecount_, true)));
  UpdateModelView();
  return true;
}

void Addimage::showPrompt(const QString& prompt) {
  Label1->setText(prompt);
  // The list is named by the prompt, so a screen reader says which slot it fills.
  NameByCaption(Label1, File1);
  showChoice();
}

void Addimage::showChoice() {
  const bool chosen = SlotChosen(state_, state_.SlotIndex);
  // Keep Choice is enabled only when the slot has a choice; otherwise the Chosen label is emptied
  // and hidden.
  KeepButton->setEnabled(chosen);
  if (!chosen) {
    Chosen->clear();
    Chosen->hide();
    return;
  }
  const QString image = FromBytes(state_.SlotImages[state_.SlotIndex]);
  Chosen->setText(QStringLiteral("This slot has %1. \"Keep Choice >>\" keeps it; choose another "
                                 "image or shader to change it.")
                      .arg(image));
  Chosen->show();
  // A listed picture is highlighted, so "Use Image >>" takes it as well.
  const auto found = File1->findItems(image, Qt::MatchExactly);
  if (!found.isEmpty()) {
    File1->setCurrentItem(found.first());
  }
}

void Addimage::keepClicked() {
  // Keeping records the slot's existing image again, which moves on exactly as a new choice does.
  if (SlotChosen(state_, state_.SlotIndex)) {
    recordImage(state_.SlotImages[state_.SlotIndex]);
  }
}

void Addimage::imageClicked() {
  const QString name = File1->fileName();
  // With nothing selected the click does nothing, without the warning that Preview and Edit give.
  if (name.isEmpty()) {
    return;
  }
  recordImage(ToBytes(name));
}

void Addimage::shaderClicked() {
  {
    // The inner block destroys the dialog before its result in ShaderImage is read.
    ShaderSelect dialog(state_, this);
    dialog.load();
    dialog.exec();
  }
  // An empty ShaderImage leaves the current slot unfilled and the prompt unchanged.
  if (state_.ShaderImage.empty()) {
    return;
  }
  recordImage(state_.ShaderImage);
}

void Addimage::recordImage(const std::string& image) {
  // RecordSlotImage returns false after the last slot is filled, and that is when the skin gets
  // written.
  const bool more = RecordSlotImage(state_, image);
  UpdateModelView();
  if (more) {
    showPrompt(FromBytes(SlotPrompt(state_, Imagecount_, false)));
    return;
  }
  // Guarded reports a failed write and returns false.
  if (!Guarded(this, [&] { WriteSkin(state_); })) {
    // Stay at the last slot, so that choosing its image again retries the writing.
    if (state_.SlotIndex > 0) {
      --state_.SlotIndex;
    }
    return;
  }
  // The team colours are shown only after the skin was written, and then this window closes.
  ShowTeamColours(state_);
  close();
}

void Addimage::previewClicked() {
  const QString name = File1->fileName();
  // The Preview dialog reads the path from state_.PreviewPath; it is set even before the
  // empty-name check below.
  state_.PreviewPath = (ModelDirectory(state_) / PathFromText(name)).string();
  if (name.isEmpty()) {
    ShowWarning(this, QStringLiteral("No image selceted"),
                QStringLiteral("You have not selected an image file to preview "));
    return;
  }
  Preview dialog(state_, this);
  // An empty reason means the dialog loaded the image and can be shown.
  const QString reason = dialog.load();
  if (reason.isEmpty()) {
    dialog.exec();
    return;
  }
  // The preview's decoder is stricter than some of the game's loaders (a JPEG cut short
  // still loads in the game, its missing rows grey), so the message says what the game does.
  const std::filesystem::path path = PathFromText(FromBytes(state_.PreviewPath));
  QString game;
  try {
    // JudgeImage receives the file name and all of its bytes. ReadBytes can throw FileError, which
    // turns the message's last sentence into the read failure.
    const ImageJudgement judged = JudgeImage(path.filename().string(), ReadBytes(path));
    game = judged.Load == ImageLoad::Loads
               ? QStringLiteral("The game loads it all the same%1.")
                     .arg(judged.EndsEarly ? QStringLiteral(", its missing rows grey")
                                           : QString())
               : QStringLiteral("The game does not load it either: %1.")
                     .arg(FromBytes(judged.Reason));
  } catch (const FileError& error) {
    game = QStringLiteral("It cannot be read: %1.").arg(FromBytes(error.reason()));
  }
  ShowWarning(this, QStringLiteral("Preview Image"),
              QStringLiteral("%1 cannot be shown: %2. %3").arg(PathText(path), reason, game));
}

void Addimage::editClicked() {
  const QString name = File1->fileName();
  if (name.isEmpty()) {
    ShowWarning(this, QStringLiteral("No image selceted"),
                QStringLiteral("You have not selected an image file to edit "));
    return;
  }
  EditPicture(state_, ModelDirectory(state_) / PathFromText(name), this);
}

void Addimage::selectFile(const QString& name) {
  File1->setDirectory(PathText(ModelDirectory(state_)));
  const auto found = File1->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty()) {
    File1->setCurrentItem(found.first());
  }
}

void Addimage::newClicked() {
  const QString title = QStringLiteral("Start a new picture");
  // Reading the game's archives and the model takes a moment; a failure is shown once the
  // wait cursor is gone.
  OwnPicture own;
  std::exception_ptr failure;
  // Every std::exception is caught into failure, so the cursor is restored on both paths before
  // any message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    const GameSource game = OpenGameSource(FromStartDir(state_, state_.BaseDir));
    std::vector<std::string> problems;
    const ShaderIndex scripts = LoadShaderScripts(game.List, game.Read, problems);
    own = FindOwnPicture(state_, ReadLines(FromStartDir(state_, state_.ModelConfigPath)), game,
                         scripts, state_.SlotIndex);
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  QApplication::restoreOverrideCursor();
  // Rethrowing inside Guarded reports the stored failure the way the other steps report theirs.
  if (failure && !Guarded(this, [&] { std::rethrow_exception(failure); })) {
    return;
  }
  // A non-empty Missing means the model's own picture for this slot was not found, and its text
  // becomes the warning.
  if (!own.Missing.empty()) {
    ShowWarning(this, title, FromBytes(own.Missing));
    return;
  }
  const std::filesystem::path ownPath(own.GamePath);
  bool ok = false;
  const QString typed = QInputDialog::getText(
      this, title,
      QStringLiteral("A copy of %1, the model's own picture for this slot, with its paint "
                     "template beside it. Name of the new picture in %2:")
          .arg(FromBytes(own.GamePath), PathText(ModelDirectory(state_))),
      QLineEdit::Normal,
      FromBytes(ownPath.stem().string() + "_" + state_.SkinName + ownPath.extension().string()),
      &ok);
  if (!ok) {
    return;
  }
  // Blanks around the typed name are dropped, and a name that is only blanks is refused.
  if (typed.trimmed().isEmpty()) {
    ShowWarning(this, title, QStringLiteral("The new picture needs a name."));
    return;
  }
  const NewPictureName name = CheckNewPictureName(ToBytes(typed.trimmed()), own);
  if (!name.Problem.empty()) {
    ShowWarning(this, title,
                QStringLiteral("%1 cannot be the new picture's name: %2.")
                    .arg(typed.trimmed(), FromBytes(name.Problem)));
    return;
  }
  std::filesystem::path picture;
  // PathInside refuses a name that would lead out of the model directory.
  if (!Guarded(this, [&] { picture = PathInside(ModelDirectory(state_), name.Name); })) {
    return;
  }
  std::error_code ec;
  // symlink_status does not follow links, so a link counts as present even when its target is
  // missing. On an error the status is unknown, exists() reports false, and the picture is treated
  // as absent.
  const bool there = std::filesystem::exists(std::filesystem::symlink_status(picture, ec));
  // The painter is asked only when something is already there, and that answer reaches
  // WriteNewPicture as its last argument.
  if (there && !AskReplace(this, title, picture)) {
    return;
  }
  TemplateFile made;
  if (!Guarded(this, [&] { made = WriteNewPicture(picture, own, there); })) {
    return;
  }
  // selectFile refills the list from the model directory, so the new picture appears in it and is
  // selected.
  selectFile(FromBytes(name.Name));
  const auto answer = QMessageBox::question(
      this, title,
      QStringLiteral("%1 is a copy of %2; its paint template is %3. Open it in your image "
                     "editor?")
          .arg(PathText(picture), FromBytes(own.GamePath), PathText(made.File)));
  // Only a Yes opens the new picture in the image editor.
  if (answer == QMessageBox::Yes) {
    EditPicture(state_, picture, this);
  }
}

void Addimage::viewClicked() {
  ShowModelView(state_);
}

// Back one slot, every choice kept; from the first slot back to model selection, where the
// skin's choices are forgotten and the 3D view shows the model's own skin again.
void Addimage::backClicked() {
  // StepBackSlot returns false only at the first slot.
  if (StepBackSlot(state_)) {
    showPrompt(FromBytes(SlotPrompt(state_, Imagecount_, false)));
    UpdateModelView();
    return;
  }
  // The choices are forgotten before the view updates, so the view shows the model's own skin.
  // Only after that are the slot codes cleared and model selection shown.
  ForgetSlotImages(state_);
  UpdateModelView();
  ClearSlotCodes(state_);
  ShowMainform(state_);
  close();
}

// Creates, loads and shows the slot window, returning nullptr and going back to model selection
// when the description cannot be read.
Addimage* ShowAddimage(WizardState& state) {
  auto* window = new Addimage(state);
  QString error;
  if (!window->load(error)) {
    // The window was never shown, so it is deleted directly. The slot codes are cleared, and the
    // warning opens over the model-selection window.
    delete window;
    ClearSlotCodes(state);
    Mainform* mainform = ShowMainform(state);
    ShowWarning(mainform, QStringLiteral("Model description"), error);
    return nullptr;
  }
  window->show();
  // The 3D view is readied while the painter chooses pictures.
  StartViewWarmUpAfterShown(window, state.BaseDir);
  // The warning about dropped description lines opens over this window once it is on screen.
  if (!window->droppedLinesWarning().isEmpty()) {
    ShowWarning(window, QStringLiteral("Model description"), window->droppedLinesWarning());
  }
  return window;
}

} // namespace vendrimoor
