/*
 * Resolves the state's directories: relative paths against StartDir, the settings folder with
 * StartDir as fallback, and the model directory through PathInside below BaseDir/models/players.
 */
#include "state/WizardState.h"

#include "state/SafeName.h"

namespace vendrimoor {

namespace fs = std::filesystem;

fs::path FromStartDir(const WizardState& state, const fs::path& path) {
  return path.is_absolute() ? path : fs::path(state.StartDir) / path;
}

fs::path ConfigDirectory(const WizardState& state) {
  return state.ConfigDir.empty() ? fs::path(state.StartDir) : fs::path(state.ConfigDir);
}

fs::path ModelDirectory(const WizardState& state) {
  return PathInside(fs::path(state.BaseDir) / "models" / "players", state.ModelName);
}

} // namespace vendrimoor
