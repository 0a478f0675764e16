#pragma once

// The wizard's own skin checked as the game will load it: the model directory's files, and
// when an archive is to be made, the files the archive list names on top, as the archive
// will hold them.

#include "check/SkinCheck.h"
#include "state/WizardState.h"

#include <filesystem>
#include <vector>

namespace vendrimoor {

// What the completion window has chosen so far.
struct WizardChoices {
  std::filesystem::path Icon; // the file chosen as the icon; empty when none is chosen
  bool Archive = false;       // an archive is to be made (or added to)
  bool Bot = false;           // the bot flag
  bool Readme = false;        // "Generate Readme"
};

// Adds to files what "Create" is about to put in place: the chosen icon under the icon's
// name (CopyIcon copies it there first), and with an archive, every file the archive list
// names (its icon wildcard matched as the archiver matches it).
void AddWizardFiles(ArchiveOverlay& files, const WizardState& state, const WizardChoices& choices);

// Checks the skin ModelName / SkinName in BaseDir's game (the user's and the install's
// directories, as the engine pairs them) with the wizard's files added. Throws CheckError
// or FileError when it cannot be checked.
std::vector<Finding> CheckWizardSkin(const WizardState& state, const WizardChoices& choices);

} // namespace vendrimoor
