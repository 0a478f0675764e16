/*
 * Finds a model's description file and loads its part and slot lines into the state's tables.
 * LoadModelDescription reads the file below the start directory and passes its lines to
 * ParseModelDescription. That function resets the tables and fills both tables in line order; skin
 * lines are left for the skin writer.
 */
#include "skin/ModelDescription.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "state/SafeName.h"

namespace vendrimoor {

namespace fs = std::filesystem;

std::string ModelConfigPathFor(const std::string& modelName) {
  return PathInside("cfgfiles", modelName + ".cfg").string();
}

// The user's copy wins only when it exists as a file; otherwise the relative path is returned even
// if no file is there.
std::string ModelConfigPathFor(const WizardState& state, const std::string& modelName) {
  const std::string relative = ModelConfigPathFor(modelName);
  if (!state.UserDataDir.empty()) {
    const fs::path own = fs::path(state.UserDataDir) / relative;
    if (IsFile(own)) {
      return own.string();
    }
  }
  return relative;
}

bool ModelDescriptionPresent(const WizardState& state) {
  return IsFile(FromStartDir(state, state.ModelConfigPath));
}

DescriptionLoad LoadModelDescription(WizardState& state) {
  // Clearing before the read leaves empty tables when reading fails.
  state.PartCodes.fill("");
  state.SlotCodes.fill(std::string(FreeEntry));
  return ParseModelDescription(state, ReadLines(FromStartDir(state, state.ModelConfigPath)));
}

DescriptionLoad ParseModelDescription(WizardState& state, const std::vector<std::string>& lines) {
  state.PartCodes.fill("");
  state.SlotCodes.fill(std::string(FreeEntry));

  DescriptionLoad load;
  int parts = 0;
  int slots = 0;
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string& line = lines[number - 1];
    // Skin lines fail this test and are skipped, as are part or slot lines under three characters.
    if (line.size() < 3 || (line[0] != ':' && line[0] != '#')) {
      continue;
    }
    const bool isPart = line[0] == ':';
    // A part name becomes the start of a .skin file name in the model directory.
    const auto forbidden = isPart ? ForbiddenNameCharacter(std::string_view(line).substr(3))
                                  : std::nullopt;
    if (forbidden) {
      // Both tables are cleared before the throw, so no half-loaded description remains.
      state.PartCodes.fill("");
      state.SlotCodes.fill(std::string(FreeEntry));
      throw FileError(FromStartDir(state, state.ModelConfigPath),
                      "line " + std::to_string(number) + ": the part name holds " +
                        CharacterText(*forbidden) + ", which cannot be part of a .skin file name");
    }
    // After 16 lines of a kind, further ones are only counted. PartNames and SlotLabels are not
    // cleared; the empty code or FreeEntry marks where the valid entries end.
    int& count = isPart ? parts : slots;
    if (count == TableSize) {
      ++(isPart ? load.DroppedPartLines : load.DroppedSlotLines);
      continue;
    }
    (isPart ? state.PartCodes : state.SlotCodes)[count] = line.substr(1, 2);
    (isPart ? state.PartNames : state.SlotLabels)[count] = line.substr(3);
    ++count;
  }
  load.Imagecount = static_cast<std::int16_t>(slots);
  return load;
}

} // namespace vendrimoor
