#pragma once

// The wizard's own skin checked as the game will load it: the model directory's files, and
// when an archive is to be made, the files the archive list names on top, as the archive
// will hold them.

#include "check/SkinCheck.h"
#include "state/WizardState.h"

#include <filesystem>
#include <string>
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
// name (CopyIcon copies it there first) and under each made team's icon name that the
// painter did not save (CopyTeamIcons), and with an archive, every file the archive list
// names (its icon wildcard matched as the archiver matches it).
void AddWizardFiles(ArchiveOverlay& files, const WizardState& state, const WizardChoices& choices);

// The name the report gives the game file gamePath. The chosen icon, which "Create" copies
// into place, is named as the file chosen and where it goes, since the painter knows it by
// the first name: "/home/p/art/myicon.tga (copied to models/players/sarge/icon_blue2.tga)".
// So is a made team's icon that "Create" copies from the chosen file. Every other file, and
// an icon that already is the icon file, keeps its game path.
std::string WizardFileName(const WizardState& state, const WizardChoices& choices,
                           const std::string& gamePath);

// The check as the completion window reports it, every file named by WizardFileName.
struct WizardCheckResult {
  std::vector<Finding> Findings;
  std::vector<std::string> JudgedFiles; // the files the check read, in the order it read them
  // Those of them that are files of their own (not archive entries): what a painter may
  // save anew while the report is open.
  std::vector<std::filesystem::path> OwnFiles;
};

// Checks the skin ModelName / SkinName in BaseDir's game (the user's and the install's
// directories, as the engine pairs them) with the wizard's files added, in every mode: free
// for all, and a team game on each team. Throws CheckError
// or FileError when it cannot be checked.
WizardCheckResult CheckWizardSkin(const WizardState& state, const WizardChoices& choices);

} // namespace vendrimoor
