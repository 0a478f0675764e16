#pragma once

// The window shown once the .skin files are written.

#include "app/WizardState.h"

#include <QWidget>

namespace vendrimoor {

class Final : public QWidget {
  Q_OBJECT

public:
  explicit Final(WizardState& state, QWidget* parent = nullptr);
};

// Creates the window and shows it modeless.
Final* ShowFinal(WizardState& state);

} // namespace vendrimoor
