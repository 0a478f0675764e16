#pragma once

// The archive choice dialog: an existing .pk3 file of the game directory to add the skin to.

#include "state/WizardState.h"

#include <QDialog>

class QPushButton;

namespace vendrimoor {

class FileList;

class Pakchoice : public QDialog {
  Q_OBJECT

public:
  explicit Pakchoice(WizardState& state, QWidget* parent = nullptr);

  // Clears PackFileName and lists the .pk3 files of BaseDir.
  void load();

private:
  void confirmClicked();
  void cancelClicked();

  WizardState& state_;
  FileList* File1;
  QPushButton* Command1;
  QPushButton* Command2;
};

} // namespace vendrimoor
