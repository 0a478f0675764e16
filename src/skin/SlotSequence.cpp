/*
 * Walks the state through the image slots one at a time. BeginSlotSequence resets the index to
 * zero and loads the description. SlotPrompt words the request, RecordSlotImage stores an image
 * and moves forward, and StepBackSlot moves back. SlotChosen treats an empty image as unchosen.
 */
#include "skin/SlotSequence.h"

#include "state/NumberText.h"

namespace vendrimoor {

DescriptionLoad BeginSlotSequence(WizardState& state) {
  state.SlotIndex = 0;
  return LoadModelDescription(state);
}

std::string SlotPrompt(const WizardState& state, int imageCount, bool first) {
  const int index = state.SlotIndex;
  // An index outside the table, as after the last slot, gives an empty label.
  const std::string label = index >= 0 && index < TableSize ? state.SlotLabels[index] : "";
  return "This model requires" + NumberText(imageCount) +
         " image files. Please select the image file for the " + state.ModelName + " models " +
         label + (first ? " (File " : "(File ") + NumberText(index + 1) + " of " +
         NumberText(imageCount) + ").";
}

bool RecordSlotImage(WizardState& state, const std::string& image) {
  if (state.SlotIndex < 0 || state.SlotIndex >= TableSize) {
    return false;
  }
  state.SlotImages[state.SlotIndex] = image;
  ++state.SlotIndex;
  // True while another used slot follows; false after the last used slot or the sixteenth.
  return state.SlotIndex < TableSize && state.SlotCodes[state.SlotIndex] != FreeEntry;
}

void ClearSlotCodes(WizardState& state) {
  state.SlotCodes.fill(std::string(FreeEntry));
}

bool SlotChosen(const WizardState& state, int slot) {
  return slot >= 0 && slot < TableSize && !state.SlotImages[slot].empty();
}

void ForgetSlotImages(WizardState& state) {
  state.SlotImages.fill(std::string());
}

bool StepBackSlot(WizardState& state) {
  // TableSize is accepted, so it can step back from the end state RecordSlotImage leaves; at 0
  // there is nothing to go back to.
  if (state.SlotIndex <= 0 || state.SlotIndex > TableSize) {
    return false;
  }
  --state.SlotIndex;
  return true;
}

} // namespace vendrimoor
