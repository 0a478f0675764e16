#pragma once

#include "platform/Places.h"
#include "state/WizardState.h"

#include <filesystem>

namespace vendrimoor {

// Start-up: marks every slot and shader entry free, records where the program's files are
// (the start directory, the settings file's directory, the user's data folder and, for an
// installed wizard, the archiver's folder that Setup offers) and clears the model and skin
// names.
void StartUp(WizardState& state, const Places& places);

// Start-up of a portable wizard in currentDirectory.
void StartUp(WizardState& state, const std::filesystem::path& currentDirectory);

enum class FirstWindow { Setup, ModelSelection };

// Setup when the settings file's directory holds no settings file, else model selection.
FirstWindow ChooseFirstWindow(const WizardState& state);

} // namespace vendrimoor
