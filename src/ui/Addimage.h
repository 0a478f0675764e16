#pragma once

// The image selection window: one image for each image slot of the model, in slot order,
// from the model directory's pictures or named after a shader.

#include "state/WizardState.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

namespace vendrimoor {

class FileList;

class Addimage : public QWidget {
  Q_OBJECT

public:
  explicit Addimage(WizardState& state, QWidget* parent = nullptr);

  // Closes the model selection window, lists the model directory and starts at the first
  // slot. False when the model description cannot be read (already reported to the user
  // by the caller through error).
  bool load(QString& error);

  // The warning for a description with more lines than the tables hold, or "" when none.
  QString droppedLinesWarning() const { return dropped_; }

  std::int16_t Imagecount() const { return Imagecount_; }

private:
  void showPrompt(const QString& prompt);
  void imageClicked();
  void shaderClicked();
  void previewClicked();
  void editClicked();
  void newClicked();
  // Lists the model directory again and selects name in it.
  void selectFile(const QString& name);
  void backClicked();
  void viewClicked();
  void keepClicked();
  void recordImage(const std::string& image);
  // Shows the current slot's choice, if it has one, and offers to keep it.
  void showChoice();

  WizardState& state_;
  std::int16_t Imagecount_ = 0;
  QString dropped_;
  QLabel* Label1;
  QLabel* Chosen;
  FileList* File1;
  QPushButton* BackButton;
  QPushButton* ImageButton;
  QPushButton* KeepButton;
  QPushButton* PreviewButton;
  QPushButton* EditButton;
  QPushButton* NewButton;
  QPushButton* ViewButton;
  QPushButton* ShaderButton;
};

// Creates the image selection window, runs its load and shows it modeless. When the model
// description cannot be read it goes back to the model selection window with a warning and
// returns nullptr.
Addimage* ShowAddimage(WizardState& state);

} // namespace vendrimoor
