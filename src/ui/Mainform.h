#pragma once

// The model selection window: the user opens a model's directory below the players
// directory and names the new skin.

#include "state/WizardState.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vendrimoor {

class DirectoryList;
class SkinChooser;

class Mainform : public QDialog {
  Q_OBJECT

public:
  explicit Mainform(WizardState& state, QWidget* parent = nullptr);

  // Reads the settings and opens the list at the chosen model (the players directory when
  // none is chosen). False, with nothing opened, when the settings file is missing or
  // incomplete; then error holds the reason for the user.
  bool load(QString& error);

  QString PlayerPath() const { return PlayerPath_; }

  // Esc does nothing here; the close box and "Cancel" close the window.
  void reject() override {}

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void modelNameRule(const QString& openDirectory);
  void nextClicked();
  void viewClicked();
  void runSetupClicked();

  WizardState& state_;
  QString PlayerPath_;
  int PlayerPathLength = 0;
  DirectoryList* Dir1;
  QLabel* selectedmodel;
  QLineEdit* Text1;
  SkinChooser* skins_;
  QPushButton* runsetup;
  QPushButton* viewButton = nullptr;
  QPushButton* Command1;
  QPushButton* Command2;
};

// Creates the model selection window and shows it modeless. When the settings are missing or
// incomplete it opens the Setup window with a warning instead and returns nullptr.
Mainform* ShowMainform(WizardState& state);

} // namespace vendrimoor
