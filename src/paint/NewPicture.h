#pragma once

// Starting a new picture for an image slot: a copy of the picture the model's own skin (its
// default skin) has the game draw on the slot's surfaces, under a name of the painter's
// choice in the model directory, with its paint template beside it.

#include "engine/GameSource.h"
#include "paint/PaintFiles.h"
#include "state/WizardState.h"

#include <QImage>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

struct OwnPicture {
  std::string GamePath; // the image file the game draws, as the game's files spell it
  std::string Bytes;    // its bytes, from the loose file or the archive entry
  QImage Template;      // the triangles of every surface drawn with it, at its size
  std::string Missing;  // why the slot has no such picture; empty when it has one
};

// The picture the model's default skin has the game draw for the slot: the first of the
// slot's description lines (part code, slot code, surface and shader start) whose surface
// the default skin gives an image the game loads. Needs the description loaded (PartCodes,
// PartNames, SlotCodes); description holds its lines. Throws ModelError when the model's
// files are missing or broken, FileError when the picture cannot be read.
OwnPicture FindOwnPicture(const WizardState& state, const std::vector<std::string>& description,
                          const GameSource& game, const ShaderIndex& scripts, int slot);

struct NewPictureName {
  std::string Name;    // the file name to write, with an extension the game loads
  std::string Problem; // why the typed name cannot be used; empty when it can
};

// Judges the name the painter typed for a copy of own: a bare file name (no separator, not
// "." or ".."), ending in .tga, .jpg, .jpeg or .png (the pictures image selection lists),
// under which the game loads the copied bytes. A name without extension takes the own
// picture's.
NewPictureName CheckNewPictureName(std::string_view typed, const OwnPicture& own);

// Writes own's template beside picture (WritePaintTemplate), then own's bytes at picture:
// created only where nothing is, or replacing what is there (written aside and renamed into
// place) when replace is set. When the picture cannot be written, a template made for it is
// removed again. Throws FileError naming the file and the reason.
TemplateFile WriteNewPicture(const std::filesystem::path& picture, const OwnPicture& own,
                             bool replace);

} // namespace vendrimoor
