#include "ui/Final.h"

#include "ui/controls/Conversions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendrimoor {

Final::Final(WizardState& state, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Final"));
  setWindowTitle(QStringLiteral("Skin creation complete"));
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);

  auto* Label1 = new QLabel(QStringLiteral("The .skin files of the skin %1 have been written to %2.")
                                .arg(FromBytes(state.SkinName), PathText(ModelDirectory(state))));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* Command1 = new QPushButton(QStringLiteral("Close"));
  Command1->setObjectName(QStringLiteral("Command1"));
  connect(Command1, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1, 1);
  layout->addLayout(buttons);
  resize(TwipsToPixels(7155), TwipsToPixels(2400));
}

Final* ShowFinal(WizardState& state) {
  auto* window = new Final(state);
  window->show();
  return window;
}

} // namespace vendrimoor
