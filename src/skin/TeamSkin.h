#pragma once

// The team variants of a skin: for each team the painter chose to make, a .skin file per
// part with the team's pictures, and a team icon. The game looks for them (measured with
// the client) as lower_<skin>_<team>.skin and upper_<skin>_<team>.skin beside the skin's own
// files, but the head's file and the icon in a folder named after the skin:
// <skin>/head_<team>.skin and <skin>/icon_<team>.tga.

#include "engine/Team.h"
#include "state/WizardState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

TeamVariant& VariantOf(WizardState& state, Team team);
const TeamVariant& VariantOf(const WizardState& state, Team team);

// The teams whose variant is made, red first.
std::vector<Team> MadeTeams(const WizardState& state);

// The picture the team's variant shows in slot: the slot's own unless the painter chose
// another one or a team copy.
std::string TeamSlotImage(const WizardState& state, Team team, int slot);

// The names below are relative to the model directory, joined by "/".

// Part i's team file: <part>_<skin>_<team>.skin, or <skin>/head_<team>.skin for the head.
std::string TeamSkinFileName(const WizardState& state, int part, Team team);

// <skin>/icon_<team>.tga.
std::string TeamIconFileName(const WizardState& state, Team team);

// The model directory / name, refused (NameOutsideDirectory) when it would lead outside.
std::filesystem::path ModelFilePath(const WizardState& state, const std::string& name);

// The pictures the team's variant shows in place of the skin's, in slot order, each once.
std::vector<std::string> TeamImages(const WizardState& state, Team team);

// Every file of the made variants: per team its pictures, its .skin files and its icon.
std::vector<std::string> TeamFileNames(const WizardState& state);

// The lines of part i's team file: those of the skin's own file (SkinLines) with the team's
// pictures in place of the skin's.
std::vector<std::string> TeamSkinLines(const WizardState& state,
                                       const std::vector<std::string>& description, int part,
                                       Team team);

// Writes the .skin files of every made variant (making the skin's folder for the head's
// file), each line ended by CR LF, each file replaced atomically. Writes nothing when no
// variant is made. Throws FileError naming the file, or NameOutsideDirectory before
// anything is written.
void WriteTeamSkins(const WizardState& state);

} // namespace vendrimoor
