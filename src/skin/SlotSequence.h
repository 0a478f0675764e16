#pragma once

// The walk through a model's image slots: one prompt per slot, in the order of the slot
// lines, until every slot has an image.

#include "state/WizardState.h"
#include "skin/ModelDescription.h"

#include <string>

namespace vendrimoor {

// Starts again at slot 0 and loads the model description. Throws FileError.
DescriptionLoad BeginSlotSequence(WizardState& state);

// The prompt for the slot at SlotIndex. first is true only for the prompt shown when the
// image window loads; it alone has a blank between the slot label and "(File".
std::string SlotPrompt(const WizardState& state, int imageCount, bool first);

// Records the image for the current slot and moves on; true while a further slot remains.
// Outside the table it records nothing and returns false.
bool RecordSlotImage(WizardState& state, const std::string& image);

// Marks every slot free, as when the user goes back to model selection.
void ClearSlotCodes(WizardState& state);

// True when slot has a choice: an image recorded for it (or taken from an opened skin) since
// the skin was begun. Every way of choosing gives a name of at least one character.
bool SlotChosen(const WizardState& state, int slot);

// Forgets every slot's choice, as a skin begun from nothing has none.
void ForgetSlotImages(WizardState& state);

// Steps back one slot, keeping every choice; false at the first slot, where nothing changes.
bool StepBackSlot(WizardState& state);

} // namespace vendrimoor
