#pragma once

// How the program's own controls report themselves on the accessibility bus: the slider
// as a slider with a value that can be read and set, the directory list as a list whose
// rows are its entries, each with an action that opens it.

namespace vendrimoor {

// Teaches the accessibility framework about LoSlider and DirectoryList. Safe to call more
// than once.
void InstallAccessibleControls();

} // namespace vendrimoor
