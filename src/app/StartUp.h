#pragma once

#include "state/WizardState.h"

#include <filesystem>

namespace vendrimoor {

// Start-up: marks every slot and shader entry free, records the start directory and
// clears the model and skin names.
void StartUp(WizardState& state, const std::filesystem::path& currentDirectory);

enum class FirstWindow { Setup, ModelSelection };

// Setup when the start directory holds no settings file, else model selection.
FirstWindow ChooseFirstWindow(const WizardState& state);

} // namespace vendrimoor
