/*
 * A window where the user chooses, for each team, what picture each image slot wears: the skin's
 * own, another file from the model directory, or a recoloured team copy. Choices go straight into
 * the wizard state's team variants, while the per-team, per-slot recolouring rules (marker colour,
 * hue tolerance, target hue) live only in rules_. Selecting a team or slot reloads that slot's
 * source picture, scales it into the preview and redraws the recoloured preview. "Make team copy"
 * recolours the full picture on a worker thread that reports progress and can be cancelled, then
 * writes the file; a Revisit window closed without OK restores the variants it started from.
 */
#include "ui/TeamColours.h"

#include "paint/TeamCopy.h"
#include "platform/FileError.h"
#include "skin/TeamSkin.h"
#include "state/SafeName.h"
#include "ui/Addimage.h"
#include "ui/Final.h"
#include "ui/ModelView.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "ui/controls/WarningBox.h"
#include "ui/controls/WindowKeys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

// The slot's picture in the preview: a click takes the colour under the pointer as the
// marker (the colour dialog does the same by keyboard).
class PicturePicker : public QLabel {
public:
  // Left empty, clicks are ignored.
  std::function<void(QPoint)> Picked; // the clicked point, in the shown picture's pixels

protected:
  void mousePressEvent(QMouseEvent* event) override {
    const QPixmap shown = pixmap();
    if (shown.isNull() || !Picked) {
      return;
    }
    // The picture is taken to be drawn centred, as TeamColours sets; e.g. a 200×100 picture in a
    // 200×200 label starts at (0, 50), so a click at (10, 70) gives (10, 20).
    const QPoint origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    const QPoint at = event->position().toPoint() - origin;
    // Clicks on the margins around the picture are ignored.
    if (at.x() >= 0 && at.y() >= 0 && at.x() < shown.width() && at.y() < shown.height()) {
      Picked(at);
    }
  }
};

namespace {

// Index into rules_; any team other than Red maps to the blue entry.
int TeamIndex(Team team) {
  return team == Team::Red ? RedTeamIndex : BlueTeamIndex;
}

QString TeamCaption(Team team) {
  return team == Team::Red ? QStringLiteral("red") : QStringLiteral("blue");
}

// The targets the "Team colour" list offers, in its order.
enum TargetItem { TargetRed, TargetBlue, TargetOther };

QString ColourText(QRgb colour) {
  return QColor(colour).name();
}

} // namespace

TeamColours::TeamColours(WizardState& state, Purpose purpose, QWidget* parent)
    : QWidget(parent), state_(state), purpose_(purpose), before_(state.Teams) {
  setObjectName(QStringLiteral("TeamColours"));
  setWindowTitle(QStringLiteral("Team colours"));
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);

  for (Team team : {Team::Red, Team::Blue}) {
    for (RecolourRule& rule : rules_[TeamIndex(team)]) {
      // The other team's colour is the likeliest marker.
      rule.Marker = team == Team::Red ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
      // The default target is the team's own hue.
      rule.TargetHue = team == Team::Red ? RedTeamHue : BlueTeamHue;
    }
  }
  // Counts the leading slots up to the first free entry; slots after a gap are not offered.
  for (int slot = 0; slot < TableSize && state_.SlotCodes[slot] != FreeEntry; ++slot) {
    slotCount_ = slot + 1;
  }

  Prompt = new QLabel(QStringLiteral(
      "In team games (capture the flag, team deathmatch) the game looks for a red and a blue "
      "variant of the skin; a team without one wears the model's own red or blue skin. For "
      "each team, choose the picture of every image slot: the skin's own, another picture, "
      "or a team copy recoloured from the skin's picture."));
  Prompt->setObjectName(QStringLiteral("Prompt"));
  Prompt->setWordWrap(true);

  auto* teamLabel = new QLabel(QStringLiteral("&Team:"));
  TeamBox = new QComboBox;
  TeamBox->setObjectName(QStringLiteral("TeamBox"));
  TeamBox->addItems({QStringLiteral("Red team"), QStringLiteral("Blue team")});
  NameByCaption(teamLabel, TeamBox);
  MakeVariant = new QCheckBox;
  MakeVariant->setObjectName(QStringLiteral("MakeVariant"));

  auto* slotsLabel = new QLabel(QStringLiteral("Image &slots:"));
  Slots = new QListWidget;
  Slots->setObjectName(QStringLiteral("Slots"));
  NameByCaption(slotsLabel, Slots);

  auto* choice = new QGroupBox(QStringLiteral("Picture for the slot"));
  SameButton = new QRadioButton(QStringLiteral("Sa&me picture as the skin"));
  SameButton->setObjectName(QStringLiteral("SameButton"));
  OtherButton = new QRadioButton(QStringLiteral("&Another picture:"));
  OtherButton->setObjectName(QStringLiteral("OtherButton"));
  CopyButton = new QRadioButton(QStringLiteral("Team &copy (recoloured)"));
  CopyButton->setObjectName(QStringLiteral("CopyButton"));
  kinds_ = new QButtonGroup(this);
  kinds_->addButton(SameButton);
  kinds_->addButton(OtherButton);
  kinds_->addButton(CopyButton);
  Pictures = new FileList;
  Pictures->setObjectName(QStringLiteral("Pictures"));
  Pictures->setPattern(QStringLiteral("*.tga;*.jpg; *.TGA; *.JPG"));
  Pictures->setAccessibleName(QStringLiteral("Another picture"));
  auto* choiceLayout = new QVBoxLayout(choice);
  choiceLayout->addWidget(SameButton);
  choiceLayout->addWidget(OtherButton);
  choiceLayout->addWidget(Pictures, 1);
  choiceLayout->addWidget(CopyButton);

  auto* recolour = new QGroupBox(QStringLiteral("Recolouring"));
  Source = new PicturePicker;
  Source->setObjectName(QStringLiteral("Source"));
  Source->setFixedSize(PreviewSide, PreviewSide);
  Source->setAlignment(Qt::AlignCenter);
  Source->setAccessibleName(QStringLiteral("Picture: click the colour that marks the team"));
  Source->Picked = [this](QPoint at) {
    if (preview_.isNull() || source_.isNull()) {
      return;
    }
    // Maps a preview pixel to a source pixel, e.g. source 512 wide and preview 256 wide: x = 100
    // becomes 200. The null checks keep the widths from being zero.
    pickMarkerAt(at.x() * source_.width() / preview_.width(),
                 at.y() * source_.height() / preview_.height());
  };
  Result = new QLabel;
  Result->setObjectName(QStringLiteral("Result"));
  Result->setFixedSize(PreviewSide, PreviewSide);
  Result->setAlignment(Qt::AlignCenter);
  Result->setAccessibleName(QStringLiteral("Team copy preview"));
  MarkerButton = new QPushButton(QStringLiteral("Ma&rker colour..."));
  MarkerButton->setObjectName(QStringLiteral("MarkerButton"));
  MarkerSwatch = new QLabel;
  MarkerSwatch->setObjectName(QStringLiteral("MarkerSwatch"));
  auto* toleranceLabel = new QLabel(QStringLiteral("T&olerance (degrees of hue):"));
  Tolerance = new QSlider(Qt::Horizontal);
  Tolerance->setObjectName(QStringLiteral("Tolerance"));
  Tolerance->setRange(0, MaxTolerance);
  Tolerance->setPageStep(10);
  NameByCaption(toleranceLabel, Tolerance);
  ToleranceValue = new QLabel;
  auto* targetLabel = new QLabel(QStringLiteral("Team co&lour:"));
  Target = new QComboBox;
  Target->setObjectName(QStringLiteral("Target"));
  Target->addItems({QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Other colour...")});
  NameByCaption(targetLabel, Target);
  MakeCopy = new QPushButton(QStringLiteral("Ma&ke team copy"));
  MakeCopy->setObjectName(QStringLiteral("MakeCopy"));
  Progress = new QProgressBar;
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setAccessibleName(QStringLiteral("Recolouring progress"));
  Progress->setValue(0);
  CancelCopy = new QPushButton(QStringLiteral("Cancel recolouring"));
  CancelCopy->setObjectName(QStringLiteral("CancelCopy"));
  CancelCopy->setEnabled(false);

  auto* pictures = new QHBoxLayout;
  pictures->addWidget(Source);
  pictures->addWidget(Result);
  auto* settings = new QGridLayout;
  settings->addWidget(MarkerButton, 0, 0);
  settings->addWidget(MarkerSwatch, 0, 1, 1, 2);
  settings->addWidget(toleranceLabel, 1, 0);
  settings->addWidget(Tolerance, 1, 1);
  settings->addWidget(ToleranceValue, 1, 2);
  settings->addWidget(targetLabel, 2, 0);
  settings->addWidget(Target, 2, 1, 1, 2);
  auto* run = new QHBoxLayout;
  run->addWidget(MakeCopy);
  run->addWidget(Progress, 1);
  run->addWidget(CancelCopy);
  auto* recolourLayout = new QVBoxLayout(recolour);
  recolourLayout->addLayout(pictures);
  recolourLayout->addLayout(settings);
  recolourLayout->addLayout(run);

  Status = new QLabel;
  Status->setObjectName(QStringLiteral("Status"));
  Status->setWordWrap(true);
  Status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Status->setAccessibleName(QStringLiteral("Messages"));

  // Step shows Back/Next in the wizard's flow; Revisit shows Cancel/OK, and only then does Escape
  // press Cancel.
  const bool step = purpose_ == Purpose::Step;
  BackButton = new QPushButton(step ? QStringLiteral("<< Back") : QStringLiteral("Cancel"));
  BackButton->setObjectName(QStringLiteral("BackButton"));
  NextButton = new QPushButton(step ? QStringLiteral("Next >>") : QStringLiteral("OK"));
  NextButton->setObjectName(QStringLiteral("NextButton"));

  auto* teamRow = new QHBoxLayout;
  teamRow->addWidget(teamLabel);
  teamRow->addWidget(TeamBox);
  teamRow->addWidget(MakeVariant, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(slotsLabel);
  left->addWidget(Slots, 1);
  left->addWidget(choice, 2);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  middle->addWidget(recolour);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BackButton);
  buttons->addWidget(NextButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Prompt);
  layout->addLayout(teamRow);
  layout->addLayout(middle, 1);
  layout->addWidget(Status);
  layout->addLayout(buttons);

  PressFocusedButtonOnEnter(this);
  if (!step) {
    PressOnEscape(this, BackButton);
  }
  SetTabOrder({TeamBox, MakeVariant, Slots, SameButton, OtherButton, Pictures, CopyButton, Source,
               MarkerButton, Tolerance, Target, MakeCopy, CancelCopy, Status, BackButton,
               NextButton});
  // The picture stays out of keyboard focus (the marker dialog serves keyboard users), while the
  // status text takes focus so its messages can be reached and selected.
  Source->setFocusPolicy(Qt::NoFocus);
  Status->setFocusPolicy(Qt::StrongFocus);

  Pictures->setDirectory(PathText(ModelDirectory(state_)));
  fillSlots();

  connect(TeamBox, &QComboBox::currentIndexChanged, this, &TeamColours::teamChanged);
  connect(MakeVariant, &QCheckBox::toggled, this, &TeamColours::madeToggled);
  connect(Slots, &QListWidget::currentRowChanged, this, &TeamColours::slotChanged);
  connect(kinds_, &QButtonGroup::buttonClicked, this, &TeamColours::kindClicked);
  connect(Pictures, &QListWidget::currentTextChanged, this, &TeamColours::pictureChosen);
  connect(MarkerButton, &QPushButton::clicked, this, &TeamColours::markerDialog);
  // The slider writes straight into the current rule, so each team and slot keeps its own
  // tolerance.
  connect(Tolerance, &QSlider::valueChanged, this, [this](int value) {
    ruleOf(team(), slot()).Tolerance = value;
    ToleranceValue->setText(QString::number(value));
    updatePreview();
  });
  connect(Target, &QComboBox::activated, this, &TeamColours::targetChanged);
  connect(MakeCopy, &QPushButton::clicked, this, &TeamColours::makeCopy);
  connect(CancelCopy, &QPushButton::clicked, this, &TeamColours::cancelCopy);
  connect(NextButton, &QPushButton::clicked, this, &TeamColours::nextClicked);
  connect(BackButton, &QPushButton::clicked, this, &TeamColours::backClicked);

  // Sets the variant box, slot list and slot controls for the first team once every widget and
  // connection exists.
  teamChanged();
  resize(760, 600);
}

// A running recolour is told to stop and awaited, so the worker never touches a destroyed window.
TeamColours::~TeamColours() {
  if (worker_) {
    cancel_->store(true);
    worker_->wait();
  }
}

Team TeamColours::team() const {
  return TeamBox->currentIndex() == 1 ? Team::Blue : Team::Red;
}

int TeamColours::slot() const {
  // No selected row (-1) counts as slot 0.
  return std::max(0, Slots->currentRow());
}

// A copy for reading; ruleOf gives the reference that handlers change.
RecolourRule TeamColours::rule() const {
  return rules_[TeamIndex(team())][slot()];
}

TeamVariant& TeamColours::variant() {
  return VariantOf(state_, team());
}

RecolourRule& TeamColours::ruleOf(Team team, int slot) {
  return rules_[TeamIndex(team)][slot];
}

// Rebuilds the rows for the current team as "label: kind, image", keeping the selected row when
// still in range, else row 0. Signals are blocked, so callers must run slotChanged themselves when
// the slot's controls need refreshing.
void TeamColours::fillSlots() {
  const int row = Slots->currentRow();
  const QSignalBlocker blocker(Slots);
  Slots->clear();
  for (int i = 0; i < slotCount_; ++i) {
    const TeamSlot& chosen = VariantOf(state_, team()).Slots[i];
    const QString image = FromBytes(TeamSlotImage(state_, team(), i));
    QString text = chosen.Kind == TeamSlotKind::SameAsSkin  ? QStringLiteral("same picture, %1")
                   : chosen.Kind == TeamSlotKind::TeamCopy ? QStringLiteral("team copy, %1")
                                                           : QStringLiteral("another picture, %1");
    Slots->addItem(FromBytes(state_.SlotLabels[i]) + QStringLiteral(": ") + text.arg(image));
  }
  Slots->setCurrentRow(row >= 0 && row < slotCount_ ? row : 0);
}

void TeamColours::teamChanged() {
  MakeVariant->setText(QStringLiteral("&Make the %1 team's variant").arg(TeamCaption(team())));
  {
    const QSignalBlocker blocker(MakeVariant);
    // Blocked so that switching teams shows the team's Made flag without counting as a toggle.
    MakeVariant->setChecked(variant().Made);
  }
  fillSlots();
  slotChanged();
}

// Made is stored in the state at once; slotChanged then enables or disables the slot controls to
// match.
void TeamColours::madeToggled(bool made) {
  variant().Made = made;
  slotChanged();
  UpdateModelView();
}

// Brings every slot control in line with the current team and slot: enabled state, the radio for
// the slot's kind, the chosen picture, the source and preview pictures and the rule.
void TeamColours::slotChanged() {
  const bool made = variant().Made && slotCount_ > 0;
  Slots->setEnabled(made);
  for (QAbstractButton* button : kinds_->buttons()) {
    button->setEnabled(made);
  }
  const TeamSlot& chosen = variant().Slots[slot()];
  QRadioButton* shown = chosen.Kind == TeamSlotKind::SameAsSkin  ? SameButton
                        : chosen.Kind == TeamSlotKind::TeamCopy ? CopyButton
                                                                : OtherButton;
  shown->setChecked(true);
  {
    const QSignalBlocker blocker(Pictures);
    // Cleared with signals blocked so pictureChosen does not overwrite the slot; a stored image
    // not found in the list leaves nothing selected.
    Pictures->setCurrentRow(-1);
    if (chosen.Kind == TeamSlotKind::OtherPicture) {
      const auto found = Pictures->findItems(FromBytes(chosen.Image), Qt::MatchExactly);
      if (!found.isEmpty()) {
        Pictures->setCurrentItem(found.first());
      }
    }
  }
  // Reset first, so a failed load leaves both null, which disables recolouring and picking by
  // click.
  source_ = QImage();
  preview_ = QImage();
  if (made) {
    try {
      // The recolour source is always the skin's own picture for the slot, whatever the team
      // currently wears.
      source_ = LoadTeamSource(ModelDirectory(state_), state_.SlotImages[slot()]);
      // The preview is recoloured live, so a small, quickly scaled copy is used; the full picture
      // is recoloured only by "Make team copy".
      preview_ = source_.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio,
                                Qt::FastTransformation);
      setStatus({});
    } catch (const FileError& error) {
      setStatus(QStringLiteral("The picture %1 cannot be recoloured: %2.")
                    .arg(PathText(error.path()), FromBytes(error.reason())));
    } catch (const std::exception& error) {
      setStatus(QString::fromLocal8Bit(error.what()));
    }
  }
  Source->setPixmap(QPixmap::fromImage(preview_));
  showRule();
  // Called with the button matching the slot's kind, so it only updates which controls are enabled
  // and leaves the slot unchanged.
  kindClicked(shown);
}

void TeamColours::kindClicked(QAbstractButton* button) {
  const bool made = variant().Made && slotCount_ > 0;
  Pictures->setEnabled(made && button == OtherButton);
  // Recolouring controls need the copy kind, a loaded source and no run in progress.
  const bool recolour = made && button == CopyButton && !source_.isNull() && !worker_;
  for (QWidget* control :
       std::initializer_list<QWidget*>{MarkerButton, Tolerance, Target, MakeCopy}) {
    control->setEnabled(recolour);
  }
  if (!made || button == OtherButton) {
    return;
  }
  TeamSlot& chosen = variant().Slots[slot()];
  if (button == SameButton && chosen.Kind != TeamSlotKind::SameAsSkin) {
    // Back to a default-constructed slot.
    chosen = {};
  } else if (button == CopyButton && chosen.Kind != TeamSlotKind::TeamCopy) {
    // A team copy made before counts at once; otherwise the slot keeps its picture until
    // "Make team copy" has written one.
    try {
      const fs::path copy =
          TeamCopyPath(ModelDirectory(state_), state_.SlotImages[slot()], team());
      // The error_code overload makes a failed check count as "no copy" instead of throwing.
      std::error_code ec;
      if (fs::is_regular_file(copy, ec)) {
        // Stored relative to the model directory with forward slashes, e.g. copy
        // "<model>/sub/x.tga" becomes "sub/x.tga".
        chosen = {TeamSlotKind::TeamCopy,
                  copy.lexically_relative(ModelDirectory(state_)).generic_string()};
      } else {
        setStatus(QStringLiteral("Pick the colour that marks the team on the picture, then "
                                 "press \"Make team copy\"."));
      }
    } catch (const std::exception& error) {
      setStatus(QString::fromLocal8Bit(error.what()));
    }
  } else {
    return;
  }
  fillSlots();
  UpdateModelView();
}

void TeamColours::pictureChosen(const QString& name) {
  // An empty name arrives when the selection is cleared; choices while another kind is checked or
  // the variant is not made are ignored.
  if (name.isEmpty() || !OtherButton->isChecked() || !variant().Made) {
    return;
  }
  variant().Slots[slot()] = {TeamSlotKind::OtherPicture, ToBytes(name)};
  fillSlots();
  UpdateModelView();
}

void TeamColours::pickMarkerAt(int x, int y) {
  // valid() rejects points outside the source picture.
  if (source_.isNull() || !source_.valid(x, y)) {
    return;
  }
  ruleOf(team(), slot()).Marker = source_.pixel(x, y);
  showRule();
}

void TeamColours::markerDialog() {
  const QColor colour = QColorDialog::getColor(QColor(rule().Marker), this,
                                               QStringLiteral("Marker colour"));
  // A cancelled dialog returns an invalid colour, leaving the marker unchanged.
  if (colour.isValid()) {
    ruleOf(team(), slot()).Marker = colour.rgb();
    showRule();
  }
}

// Connected to activated, which fires only on user choice, so showRule setting the index does not
// call it.
void TeamColours::targetChanged(int index) {
  RecolourRule& current = ruleOf(team(), slot());
  if (index == TargetRed) {
    current.TargetHue = RedTeamHue;
  } else if (index == TargetBlue) {
    current.TargetHue = BlueTeamHue;
  } else {
    // The dialog opens on the current target hue at full saturation and value; cancelling keeps
    // the old hue, and showRule then resets the box to the item that matches it.
    const QColor colour = QColorDialog::getColor(QColor::fromHsv(static_cast<int>(current.TargetHue), 255, 255),
                                                 this, QStringLiteral("Team colour"));
    // A grey has no hue, so it is refused with a message instead of being stored.
    if (const auto hue = colour.isValid() ? HueOf(colour.rgb()) : std::nullopt) {
      current.TargetHue = *hue;
    } else if (colour.isValid()) {
      setStatus(QStringLiteral("%1 is a grey, which has no hue to give the team; the team "
                               "colour stays as it was.")
                    .arg(colour.name()));
    }
  }
  showRule();
}

// Shows the current rule: the marker as text plus a coloured left border, the tolerance, and the
// target item, then redraws the preview.
void TeamColours::showRule() {
  const RecolourRule current = rule();
  MarkerSwatch->setText(QStringLiteral("Marker: %1").arg(ColourText(current.Marker)));
  MarkerSwatch->setStyleSheet(
      QStringLiteral("QLabel { border-left: 24px solid %1; padding-left: 4px; }")
          .arg(ColourText(current.Marker)));
  {
    const QSignalBlocker blocker(Tolerance);
    Tolerance->setValue(current.Tolerance);
  }
  ToleranceValue->setText(QString::number(current.Tolerance));
  {
    const QSignalBlocker blocker(Target);
    // Exact comparison with the team hues picks Red or Blue; any other hue shows as "Other colour
    // (hue N)", rounded to whole degrees.
    const int item = current.TargetHue == RedTeamHue    ? TargetRed
                     : current.TargetHue == BlueTeamHue ? TargetBlue
                                                        : TargetOther;
    Target->setCurrentIndex(item);
    Target->setItemText(TargetOther,
                        item == TargetOther
                            ? QStringLiteral("Other colour (hue %1)...").arg(qRound(current.TargetHue))
                            : QStringLiteral("Other colour..."));
  }
  updatePreview();
}

void TeamColours::updatePreview() {
  result_ = QImage();
  if (!preview_.isNull()) {
    // An empty result optional leaves the result picture blank.
    result_ = Recolour(preview_, rule()).value_or(QImage());
  }
  Result->setPixmap(QPixmap::fromImage(result_));
}

void TeamColours::makeCopy() {
  // Only one run at a time, and only with a loaded source.
  if (worker_ || source_.isNull()) {
    return;
  }
  // A fresh flag per run, shared with the worker so it stays alive as long as either side holds
  // it.
  cancel_ = std::make_shared<std::atomic_bool>(false);
  // Picture and rule are copied into the worker, so later edits in the window do not change a run
  // in progress.
  const QImage source = source_;
  const RecolourRule chosen = rule();
  const auto cancel = cancel_;
  // Progress counts rows, e.g. 0 to 512 for a picture 512 rows high.
  Progress->setRange(0, source.height());
  Progress->setValue(0);
  worker_ = QThread::create([this, source, chosen, cancel] {
    const auto copy = Recolour(source, chosen, [this, cancel](int done, int rows) {
      // The bar is updated through a queued call because widgets may only be touched on the GUI
      // thread.
      QMetaObject::invokeMethod(
          Progress, [bar = Progress, done, rows] { bar->setValue(std::min(done, rows)); },
          Qt::QueuedConnection);
      // Returning false asks Recolour to stop, which is how cancelling works.
      return !cancel->load();
    });
    // The result is handed back to the GUI thread, where copyDone writes it.
    QMetaObject::invokeMethod(this, [this, copy] { copyDone(copy); }, Qt::QueuedConnection);
  });
  CancelCopy->setEnabled(true);
  // With worker_ now set, this disables the recolouring controls for the run.
  kindClicked(CopyButton);
  setStatus(QStringLiteral("Recolouring %1...").arg(FromBytes(state_.SlotImages[slot()])));
  worker_->start();
}

// Only raises the flag; the worker sees it at its next progress report, and copyDone then reports
// the cancel.
void TeamColours::cancelCopy() {
  if (cancel_) {
    cancel_->store(true);
  }
}

void TeamColours::copyDone(const std::optional<QImage>& copy) {
  if (!worker_) {
    return; // the window closed while the run ended
  }
  // Waiting ensures the thread has ended before it is deleted.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  CancelCopy->setEnabled(false);
  kindClicked(CopyButton);
  // copyFinished is emitted on every return path from here on.
  const auto finish = qScopeGuard([this] { emit copyFinished(); });
  if (!copy) {
    Progress->setValue(0);
    setStatus(QStringLiteral("Recolouring cancelled; nothing was written."));
    return;
  }
  const fs::path modelDir = ModelDirectory(state_);
  const std::string image = state_.SlotImages[slot()];
  fs::path path;
  bool written = false;
  if (!Guarded(this, [&] {
        path = TeamCopyPath(modelDir, image, team());
        written = WriteNewTeamCopy(modelDir, image, team(), *copy);
      })) {
    return;
  }
  // Nothing new was written, so the file at path is replaced only after the user agrees.
  if (!written) {
    if (!AskReplace(this, QStringLiteral("Team copy"), path)) {
      setStatus(QStringLiteral("Kept %1 as it was.").arg(PathText(path)));
      return;
    }
    if (!Guarded(this, [&] { ReplaceTeamCopy(modelDir, image, team(), *copy); })) {
      return;
    }
  }
  variant().Slots[slot()] = {TeamSlotKind::TeamCopy,
                             path.lexically_relative(modelDir).generic_string()};
  setStatus(QStringLiteral("Wrote the team copy %1.").arg(PathText(path)));
  // Re-reads the model directory so the new copy appears in the picture list.
  Pictures->setDirectory(PathText(modelDir));
  fillSlots();
  UpdateModelView();
}

void TeamColours::setStatus(const QString& text) {
  Status->setText(text);
}

void TeamColours::nextClicked() {
  if (worker_) {
    return;
  }
  // The team skins are written before leaving; a failure keeps the window open.
  if (!Guarded(this, [&] { WriteTeamSkins(state_); })) {
    return;
  }
  // Set before close so closeEvent keeps the changes.
  accepted_ = true;
  if (purpose_ == Purpose::Step) {
    ShowFinal(state_);
  }
  close();
}

void TeamColours::backClicked() {
  if (purpose_ == Purpose::Step) {
    // Going back in the wizard keeps the choices; in Revisit this button is Cancel, and closing
    // with accepted_ false restores the earlier variants.
    accepted_ = true;
    ShowAddimage(state_);
  }
  close();
}

void TeamColours::closeEvent(QCloseEvent* event) {
  // A running worker is stopped synchronously; the queued copyDone then finds worker_ null and
  // returns at once.
  if (worker_) {
    cancel_->store(true);
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
  }
  // A revisit closed without OK undoes every team change made in this window.
  if (purpose_ == Purpose::Revisit && !accepted_) {
    state_.Teams = before_;
    UpdateModelView();
  }
  QWidget::closeEvent(event);
}

// A top-level window that deletes itself when closed.
TeamColours* ShowTeamColours(WizardState& state) {
  auto* window = new TeamColours(state, TeamColours::Purpose::Step);
  window->show();
  return window;
}

// Application-modal, so the rest of the program waits until the user confirms or cancels.
TeamColours* ReviseTeamColours(WizardState& state, QWidget* parent) {
  auto* window = new TeamColours(state, TeamColours::Purpose::Revisit, parent);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  return window;
}

} // namespace vendrimoor
