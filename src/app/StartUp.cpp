#include "app/StartUp.h"

#include "settings/Settings.h"

namespace vendrimoor {

namespace fs = std::filesystem;

void StartUp(WizardState& state, const fs::path& currentDirectory) {
  for (int i = 0; i < TableSize; ++i) {
    state.SlotCodes[i] = FreeEntry;
    state.ShaderFiles[i] = FreeEntry;
  }
  state.StartDir = currentDirectory.string();
  state.ModelName.clear();
  state.SkinName.clear();
  state.ShaderCount = 0;
}

FirstWindow ChooseFirstWindow(const WizardState& state) {
  return SettingsPresent(state.StartDir) ? FirstWindow::ModelSelection : FirstWindow::Setup;
}

} // namespace vendrimoor
