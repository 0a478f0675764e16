#pragma once

// The description dialog: one extra line for the skin's readme.

#include "state/WizardState.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vendrimoor {

class Describe : public QDialog {
  Q_OBJECT

public:
  // addDescription is the completion window's "Add extra description", which Cancel unticks.
  Describe(WizardState& state, QCheckBox& addDescription, QWidget* parent = nullptr);

  // Clears ExtraDescription and puts the suggested text into the text box.
  void load();

private:
  void acceptClicked();
  void cancelClicked();

  WizardState& state_;
  QCheckBox& addDescription_;
  QLineEdit* Text1;
  QPushButton* command1;
  QPushButton* Command2;
};

} // namespace vendrimoor
