#pragma once

// Skins a model already has: the ones the game finds (loose or in its archives), the loose
// files that writing a skin of a name would replace, and the choices of an existing skin
// read back into the image slots, so that a painter can change one slot and write it again.

#include "engine/GameFiles.h"
#include "engine/ShaderScripts.h"
#include "state/WizardState.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vendrimoor {

struct ModelSkin {
  std::string Name;                // as the game is asked for it ("red" for head_red.skin)
  std::vector<std::string> Places; // where its files are: "loose files", an archive's or a
                                   // folder's file name; each once, in the order met
};

// The skins of a model that the game can show: names for which each of the three parts has
// a skin file the game looks for (<part>_<name>.skin or <part>_<name>_default.skin), sorted
// without regard to letter case. Throws FileError.
std::vector<ModelSkin> ListModelSkins(const GameFiles& game, const std::string& model);

// The first skin file (or icon) of that name which the game's archives (or folders) ship for
// the model, among the description's part names (PartNames) and the game's three parts: a
// loose file of that name would hide it. None when the game ships no such file. Names compare as the engine
// compares archive entries, without regard to letter case.
std::optional<GameFile> ShippedSkinFile(const GameFiles& game, const WizardState& state,
                                        const std::string& skin);

// The loose files in the model directory that writing the skin SkinName would replace: each
// part's .skin file, the icon and the readme, those that exist. Needs the description's
// part list (PartCodes, PartNames).
std::vector<std::filesystem::path> ExistingSkinFiles(const WizardState& state);

// The slot choices read back from an existing skin.
struct SkinChoices {
  Table Images;                     // per slot; "" where the skin gives no picture for it
  std::vector<std::string> Scripts; // shader script files in BaseDir/scripts that define a
                                    // shader a slot takes, as "Use Shader" records them
  std::vector<std::string> Notes;   // slots left without a choice, and why
};

// Reads the skin's part files as the game reads them and gives each image slot the picture
// that its skin lines name: for a skin line of the description, text + image, the image is
// what follows the text's shader part in the skin file's line for the same surface (the
// first line of the slot whose surface the skin names). A name without extension that a
// shader script defines is taken as "Use Shader" gives it, with ".tga". Needs the
// description loaded (PartCodes, PartNames, SlotCodes); description holds its lines.
// Throws FileError when a skin file cannot be read.
SkinChoices ReadSkinChoices(const WizardState& state, const std::vector<std::string>& description,
                            const GameFiles& game, const ShaderIndex& scripts,
                            const std::string& skin);

// Puts the choices into the slots and records their shader scripts (each once).
void ApplySkinChoices(WizardState& state, const SkinChoices& choices);

} // namespace vendrimoor
