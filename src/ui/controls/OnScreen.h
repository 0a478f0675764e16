#pragma once

// Windows open fully on the screen they are shown on: a window the system would place partly
// off the screen (below a screen of 1024 pixels, say) is moved onto it, and a window larger
// than the screen is made no larger than the screen's free area.

#include <QRect>

class QWidget;

namespace vendrimoor {

// The part of the window's screen that windows may take (panels and docks left out).
QRect AvailableArea(const QWidget* window);

// Moves a top-level window so that its frame lies on its screen's free area, top left
// first when it is larger than that area.
void KeepOnScreen(QWidget* window);

// From now on every top-level window of the program is kept on its screen as it appears,
// also once the window manager has put its frame round it. Windows the user moves later
// are left where the user puts them.
void KeepWindowsOnScreen();

} // namespace vendrimoor
