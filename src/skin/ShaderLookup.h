#pragma once

// Turning a shader that a game shader script defines for the model into an image name.

#include "state/WizardState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

// BaseDir/scripts, where the shader scripts lie.
std::filesystem::path ShaderDirectory(const WizardState& state);

// "models/players/" + modelName + "/": the prefix of the model's shader names.
std::string ShaderPrefix(const std::string& modelName);

// The lines of a shader script that begin, at their first character and in exact letter
// case, with the prefix; whole and unchanged, in file order. Throws FileError.
std::vector<std::string> ShaderLinesForModel(const std::filesystem::path& shaderFile,
                                             const std::string& modelName);

// The rest of a listed line after the prefix, followed by ".tga".
std::string ShaderImageFromLine(const std::string& line, const std::string& modelName);

// Appends a confirmed shader file name to ShaderFiles. When all 16 entries are in use the
// name is not recorded and the result is false.
bool RecordShaderFile(WizardState& state, const std::string& name);

} // namespace vendrimoor
