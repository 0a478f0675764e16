/*
 * Runs the modal dialog that asks for one extra line for the readme and stores it in the shared
 * wizard state. load clears the stored text and shows a suggestion. Accept copies the line into
 * ExtraDescription. Cancel clears it, unticks the completion window's "Add extra description" box
 * and closes.
 */
#include "ui/Describe.h"

#include "ui/controls/Conversions.h"
#include "ui/controls/WindowKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vendrimoor {

Describe::Describe(WizardState& state, QCheckBox& addDescription, QWidget* parent)
  : QDialog(parent), state_(state), addDescription_(addDescription) {
  setObjectName(QStringLiteral("Describe"));
  setWindowTitle(QStringLiteral("Skin description"));
  setModal(true);
  UseDesignFont(this);

  auto* Label1 = new QLabel(QStringLiteral("Please enter your skin description"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(60, 60, 4575, 375));

  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // A single-line edit drawn tall, with its text held to the top left so the suggested line starts
  // at the top of the box.
  Text1->setGeometry(TwipsRect(60, 450, 4575, 2355));
  Text1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  command1 = new QPushButton(QStringLiteral("Accept"), this);
  command1->setObjectName(QStringLiteral("command1"));
  command1->setGeometry(TwipsRect(450, 3120, 1275, 405));
  command1->setDefault(true);

  Command2 = new QPushButton(QStringLiteral("Cancel"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(TwipsRect(2670, 3120, 1395, 405));

  resize(TwipsToPixels(4680), TwipsToPixels(3705));

  NameByCaption(Label1, Text1);
  PressFocusedButtonOnEnter(this);
  // Esc is the Cancel button; the close box only closes.
  PressOnEscape(this, Command2);
  // Focus starts in the text box, then Accept, then Cancel.
  SetTabOrder({Text1, command1, Command2});

  connect(command1, &QPushButton::clicked, this, &Describe::acceptClicked);
  connect(Command2, &QPushButton::clicked, this, &Describe::cancelClicked);
}

// The suggested text is real text, not a placeholder, so Accept without typing stores it as the
// description.
void Describe::load() {
  state_.ExtraDescription.clear();
  Text1->setText(QStringLiteral("Type your description here"));
}

// The edit's text is converted to bytes for the readme writer; an empty box stores an empty
// description.
void Describe::acceptClicked() {
  state_.ExtraDescription = ToBytes(Text1->text());
  accept();
}

// The unticked box tells the caller that no extra description is wanted this time.
void Describe::cancelClicked() {
  state_.ExtraDescription.clear();
  Text1->clear();
  addDescription_.setChecked(false);
  reject();
}

} // namespace vendrimoor
