/*
 * Fills the one wizard state record before any window opens, either from the places found for this
 * machine or, for a portable copy, from the current directory alone. ChooseFirstWindow then reads
 * that state to decide whether Setup or model selection opens first.
 */
#include "app/StartUp.h"

#include "settings/Settings.h"

namespace vendrimoor {

namespace fs = std::filesystem;

void StartUp(WizardState& state, const Places& places) {
  for (int i = 0; i < TableSize; ++i) {
    state.SlotCodes[i] = FreeEntry;
    state.ShaderFiles[i] = FreeEntry;
  }
  state.StartDir = places.StartDir.string();
  state.ConfigDir = places.ConfigDir.string();
  state.UserDataDir = places.UserDataDir.string();
  // A portable copy leaves ArchiverDir as it was; only an installed copy sets it.
  if (places.Installed) {
    state.ArchiverDir = places.ArchiverDir.string();
  }
  state.ModelName.clear();
  state.SkinName.clear();
  state.ShaderCount = 0;
}

void StartUp(WizardState& state, const fs::path& currentDirectory) {
  Places places;
  places.StartDir = currentDirectory;
  places.ConfigDir = currentDirectory;
  StartUp(state, places);
}

FirstWindow ChooseFirstWindow(const WizardState& state) {
  return SettingsPresent(ConfigDirectory(state)) ? FirstWindow::ModelSelection : FirstWindow::Setup;
}

} // namespace vendrimoor
