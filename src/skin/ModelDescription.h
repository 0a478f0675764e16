#pragma once

// Model description files, cfgfiles/<model>.cfg below the start directory (an installed
// wizard reads the user's own, below UserDataDir, first). One record a
// line, its kind decided by the first character:
//   ":" + part code (2) + part name      a part: one .skin file per part
//   "#" + slot code (2) + slot label     an image slot the user fills
//   part code (2) + slot code or "--" (2) + text    a skin line, read by the skin writer
// Nothing is trimmed, and codes compare exactly.

#include "state/WizardState.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

// "cfgfiles/" + modelName + ".cfg", in the platform's separators.
std::string ModelConfigPathFor(const std::string& modelName);

// The description the wizard reads for the model: the user's own, UserDataDir/cfgfiles/
// <model>.cfg, when UserDataDir is set and holds it (as an absolute path), else
// ModelConfigPathFor(modelName), below the start directory.
std::string ModelConfigPathFor(const WizardState& state, const std::string& modelName);

// True when ModelConfigPath names an existing file.
bool ModelDescriptionPresent(const WizardState& state);

struct DescriptionLoad {
  std::int16_t Imagecount = 0; // slot lines stored
  int DroppedPartLines = 0;    // part lines past the 16th, ignored
  int DroppedSlotLines = 0;    // slot lines past the 16th, ignored
};

// Clears PartCodes to "" and SlotCodes to "##", then fills PartCodes, PartNames, SlotCodes
// and SlotLabels from the description file, in the order of its lines. Part and slot
// lines shorter than three characters carry no code and are passed over. Throws
// FileError when the file cannot be read, or names the line of a part name that holds a
// character a file name cannot (ForbiddenNameCharacter); the tables are then cleared.
DescriptionLoad LoadModelDescription(WizardState& state);

// LoadModelDescription on the description's lines, already read (SplitLines); a refused
// part name throws FileError naming the description file of the state.
DescriptionLoad ParseModelDescription(WizardState& state, const std::vector<std::string>& lines);

} // namespace vendrimoor
