/*
 * A modal dialog that lists the .pk3 files of the game directory and records the chosen one in the
 * wizard state's PackFileName. Calling load before each showing clears the earlier choice and
 * fills the list from BaseDir. Confirm stores the list's file name and accepts; Cancel, or Escape
 * through it, clears the name and rejects.
 */
#include "ui/Pakchoice.h"

#include "ui/controls/Conversions.h"
#include "ui/controls/FileList.h"
#include "ui/controls/WindowKeys.h"

#include <QLabel>
#include <QPushButton>

namespace vendrimoor {

Pakchoice::Pakchoice(WizardState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("pakchoice"));
  setWindowTitle(QStringLiteral("Choose existing PK3 file"));
  setModal(true);
  UseDesignFont(this);

  auto* Label1 = new QLabel(QStringLiteral("Choose the PK3 file you wish to add your skin to, then "
                                           "select Add to confirm your choice."),
                            this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(150, 60, 3315, 555));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Condenses the label until its wrapped text, at the label's fixed width, needs no more height
  // than its box gives it.
  CondenseUntilFits(Label1,
                    [Label1] { return Label1->heightForWidth(Label1->width()) <= Label1->height(); });

  File1 = new FileList(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setGeometry(TwipsRect(270, 690, 3015, 2040));
  File1->setPattern(QStringLiteral("*.pk3"));

  // Neither button is the default: Enter in the list picks nothing by accident. Enter on a
  // focused button presses it.
  Command1 = new QPushButton(QStringLiteral("Confirm"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(TwipsRect(480, 3150, 1065, 405));
  Command1->setAutoDefault(false);

  Command2 = new QPushButton(QStringLiteral("Cancel"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(TwipsRect(2010, 3150, 1095, 405));
  Command2->setAutoDefault(false);

  resize(TwipsToPixels(3615), TwipsToPixels(3795));

  NameByCaption(Label1, File1);
  PressFocusedButtonOnEnter(this);
  PressOnEscape(this, Command2);
  SetTabOrder({File1, Command1, Command2});

  connect(Command1, &QPushButton::clicked, this, &Pakchoice::confirmClicked);
  connect(Command2, &QPushButton::clicked, this, &Pakchoice::cancelClicked);
}

void Pakchoice::load() {
  // Cleared here so that a dialog closed any way other than Confirm, the title bar included,
  // leaves no earlier choice behind.
  state_.PackFileName.clear();
  File1->setDirectory(PathText(std::filesystem::path(state_.BaseDir)));
}

void Pakchoice::confirmClicked() {
  state_.PackFileName = ToBytes(File1->fileName());
  accept();
}

void Pakchoice::cancelClicked() {
  state_.PackFileName.clear();
  reject();
}

} // namespace vendrimoor
