/*
 * Builds the model's shader name prefix and the scripts directory, and keeps the script lines that
 * start with that prefix. It turns such a line into an image name and appends shader file names to
 * the state's list of at most 16.
 */
#include "skin/ShaderLookup.h"

#include "platform/TextFile.h"

namespace vendrimoor {

namespace fs = std::filesystem;

fs::path ShaderDirectory(const WizardState& state) {
  return fs::path(state.BaseDir) / "scripts";
}

std::string ShaderPrefix(const std::string& modelName) {
  return "models/players/" + modelName + "/";
}

std::vector<std::string> ShaderLinesForModel(const fs::path& shaderFile,
                                             const std::string& modelName) {
  const std::string prefix = ShaderPrefix(modelName);
  std::vector<std::string> lines;
  for (auto& line : ReadLines(shaderFile)) {
    if (line.starts_with(prefix)) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

std::string ShaderImageFromLine(const std::string& line, const std::string& modelName) {
  const auto length = ShaderPrefix(modelName).size();
  // With modelName "m", "models/players/m/red" gives "red.tga"; a line no longer than the prefix
  // gives just ".tga".
  return (line.size() > length ? line.substr(length) : std::string()) + ".tga";
}

bool RecordShaderFile(WizardState& state, const std::string& name) {
  // A negative count is refused, just as a full list is.
  if (state.ShaderCount < 0 || state.ShaderCount >= TableSize) {
    return false;
  }
  state.ShaderFiles[state.ShaderCount] = name;
  ++state.ShaderCount;
  return true;
}

} // namespace vendrimoor
