#pragma once

#include "state/WizardState.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

// The .skin file of part i: <model directory>/<PartNames[i]>_<SkinName>.skin.
std::filesystem::path SkinFilePath(const WizardState& state, int part);

// The lines of part i's .skin file, from the description's lines: every line whose first
// two characters are the part's code, in file order. A "--" line gives its text (from the
// fifth character on); a slot-code line gives its text followed by the image of each
// slot with that code, in slot order. Lines of three characters or fewer give nothing.
std::vector<std::string> SkinLines(const WizardState& state,
                                   const std::vector<std::string>& description, int part);

// The lines of part i's .skin file as chosen so far, for a preview while the slots are
// filled: like SkinLines, but only the slots with a choice (SlotChosen) count as filled, and
// a line of a slot without one takes the line that the model's own skin (defaultSkin, the lines of
// the part's default .skin file) has for the same surface, or nothing when it has none.
std::vector<std::string> SkinLinesSoFar(const WizardState& state,
                                        const std::vector<std::string>& description, int part,
                                        const std::vector<std::string>& defaultSkin);

// Writes one .skin file per part, in the order of the part list, each line ended by
// CR LF. Each file is replaced atomically; on failure the files written before stay.
// Throws FileError naming the file, or NameOutsideDirectory, before anything is written,
// when a part name or the skin name would lead out of the model directory.
void WriteSkin(const WizardState& state);

} // namespace vendrimoor
