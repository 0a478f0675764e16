#pragma once

// Opening a picture in the painter's image editor: the command kept in the wizard's
// preferences ("gimp", "krita"), or else the desktop's default application for the file.

#include "state/WizardState.h"

#include <filesystem>

class QWidget;

namespace vendrimoor {

// Starts the editor on the picture and returns at once. Says why, over parent, when it
// cannot; false then.
bool EditPicture(const WizardState& state, const std::filesystem::path& picture, QWidget* parent);

// Asks for the editor's command (empty for the desktop's default) and keeps it in the
// preferences. False when the painter cancelled or it could not be kept.
bool ChooseEditor(const WizardState& state, QWidget* parent);

} // namespace vendrimoor
