#include "skin/ModelDescription.h"

#include "platform/TextFile.h"

namespace vendrimoor {

namespace fs = std::filesystem;

std::string ModelConfigPathFor(const std::string& modelName) {
  return (fs::path("cfgfiles") / (modelName + ".cfg")).string();
}

bool ModelDescriptionPresent(const WizardState& state) {
  return IsFile(FromStartDir(state, state.ModelConfigPath));
}

DescriptionLoad LoadModelDescription(WizardState& state) {
  state.PartCodes.fill("");
  state.SlotCodes.fill(std::string(FreeEntry));

  DescriptionLoad load;
  int parts = 0;
  int slots = 0;
  for (const auto& line : ReadLines(FromStartDir(state, state.ModelConfigPath))) {
    if (line.size() < 3 || (line[0] != ':' && line[0] != '#')) {
      continue;
    }
    const bool isPart = line[0] == ':';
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
