#pragma once

// The "Team colours" step: for the red and for the blue team, whether the skin gets the
// team's variant and which picture the variant shows in each image slot: the skin's own,
// another picture of the model directory, or a team copy the window makes by recolouring
// the slot's picture (the marker colour's hue moved to the team's).

#include "engine/Team.h"
#include "paint/Recolour.h"
#include "state/WizardState.h"

#include <QWidget>
#include <QImage>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QThread;

namespace vendrimoor {

class FileList;
class PicturePicker;

class TeamColours : public QWidget {
  Q_OBJECT

public:
  // Step: the window after the image slots, "<< Back" to them and "Next >>" to the
  // completion window. Revisit: opened again from the completion window, modal over it,
  // "Cancel" (the choices as they were) and "OK".
  enum class Purpose { Step, Revisit };

  TeamColours(WizardState& state, Purpose purpose, QWidget* parent = nullptr);
  ~TeamColours() override;

  // The team whose variant the window shows, and the slot chosen in the slot list.
  Team team() const;
  int slot() const;

  // The rule the recolouring follows for the slot shown.
  RecolourRule rule() const;

  // The preview of the team copy as the rule makes it (at most PreviewSide pixels a side).
  QImage previewImage() const { return result_; }

  // Takes the colour of the picture's pixel at (x, y) as the marker, as a click on the
  // preview does.
  void pickMarkerAt(int x, int y);

  // True while a team copy is being made.
  bool recolouring() const { return worker_ != nullptr; }

  static constexpr int PreviewSide = 192;

signals:
  // A team copy was written, replaced, kept, cancelled or failed: the run is over.
  void copyFinished();

private:
  void teamChanged();
  void slotChanged();
  void madeToggled(bool made);
  void kindClicked(QAbstractButton* button);
  void pictureChosen(const QString& name);
  void markerDialog();
  void targetChanged(int index);
  void makeCopy();
  void cancelCopy();
  void copyDone(const std::optional<QImage>& copy);
  void nextClicked();
  void backClicked();
  void closeEvent(QCloseEvent* event) override;
  void updatePreview();
  void showRule();
  void fillSlots();
  void setStatus(const QString& text);
  TeamVariant& variant();
  RecolourRule& ruleOf(Team team, int slot);

  WizardState& state_;
  Purpose purpose_;
  std::array<TeamVariant, 2> before_; // for "Cancel" when revisited
  bool accepted_ = false;
  int slotCount_ = 0;
  // The recolouring rule of each team and slot while the window is open.
  std::array<std::array<RecolourRule, TableSize>, 2> rules_;
  QImage source_;  // the slot's picture, as the painter's editor shows it
  QImage preview_; // the picture scaled into the preview
  QImage result_;  // the preview recoloured
  QThread* worker_ = nullptr;
  std::shared_ptr<std::atomic_bool> cancel_;

  QLabel* Prompt;
  QComboBox* TeamBox;
  QCheckBox* MakeVariant;
  QListWidget* Slots;
  QRadioButton* SameButton;
  QRadioButton* OtherButton;
  QRadioButton* CopyButton;
  QButtonGroup* kinds_;
  FileList* Pictures;
  PicturePicker* Source;
  QLabel* Result;
  QPushButton* MarkerButton;
  QLabel* MarkerSwatch;
  QSlider* Tolerance;
  QLabel* ToleranceValue;
  QComboBox* Target;
  QPushButton* MakeCopy;
  QProgressBar* Progress;
  QPushButton* CancelCopy;
  QLabel* Status;
  QPushButton* BackButton;
  QPushButton* NextButton;
};

// Opens the step after the image slots, modeless.
TeamColours* ShowTeamColours(WizardState& state);

// Opens the window again from the completion window, modal over parent.
TeamColours* ReviseTeamColours(WizardState& state, QWidget* parent);

} // namespace vendrimoor
