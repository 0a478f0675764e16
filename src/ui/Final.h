#pragma once

// The completion window: the skin's icon, the readme, a bot and the archive, made in one
// go by "Create".

#include "pack/WizardCheck.h"
#include "state/WizardState.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vendrimoor {

class FileList;
class GameTrial;

class Final : public QWidget {
  Q_OBJECT

public:
  explicit Final(WizardState& state, QWidget* parent = nullptr);

  // Sets the instruction, lists the model directory's TGA files with none selected and
  // clears the extra description.
  void load();

  // Shows the picture of filename stretched into the fixed preview square. A file that
  // cannot be decoded leaves the square empty.
  void showpicture(const QString& filename);

  // Lists the model directory again and selects the file as the icon, showing its picture,
  // as a click on it does. Used when the model view saves an icon.
  void selectIcon(const QString& name);

  // The hidden bot flag: ticked by the bot window's Accept, unticked by its Cancel.
  QCheckBox* botFlag() const { return Check1; }

private:
  void fileClicked(const QString& name);
  void createClicked();
  void backClicked();
  void botClicked();
  void viewClicked();
  // "Team colours": the team variants' step again, modal over this window.
  void teamClicked();
  void showcaseClicked();
  // The archive part of "Create"; false when it stopped and the window stays open.
  bool makeArchive();
  // "Check skin": the check's report, whatever it found.
  void checkClicked();
  // The check before an archive is made: true when it found nothing, or when the user
  // chose "Create" over what it found.
  bool checkBeforeCreate();
  // The icon, archive, bot and readme choices as they stand.
  WizardChoices choices() const;

  WizardState& state_;
  QLabel* Label1;
  FileList* File1;
  QLabel* myimage;
  QLabel* Label2;
  QGroupBox* Frame2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QGroupBox* Frame1;
  QCheckBox* Check2;
  QCheckBox* Check4;
  QPushButton* Command3;
  QCheckBox* Check3;
  QPushButton* ViewButton;
  QPushButton* Command2;
  QPushButton* Command1;
  QPushButton* CheckButton;
  QPushButton* TeamButton;
  QPushButton* TryButton;
  QPushButton* ShowcaseButton;
  GameTrial* trial_ = nullptr;
  QCheckBox* Check1;
};

// Creates the window, runs its load and shows it modeless.
Final* ShowFinal(WizardState& state);

} // namespace vendrimoor
