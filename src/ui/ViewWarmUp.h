#pragma once

// Readies the 3D view while the painter is still choosing, so that the first "3D View" of
// a session opens at once: in threads of their own, the window system's OpenGL driver is
// loaded (a first context is made and dropped) and the game's archives and shader scripts
// are read for the game directory. The view then only reads the model and its pictures.

#include "engine/GameSource.h"
#include "engine/ShaderScripts.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vendrimoor {

// The game's files as the 3D view reads them: read once for a game directory; loose files
// (the painter's pictures) are looked up afresh at every read.
struct ViewGame {
  GameSource Source;
  ShaderIndex Scripts;
  std::vector<std::string> Problems; // the archives' and the scripts'
};

// Starts readying the view for this game directory; does nothing for one under way or done.
void StartViewWarmUp(const std::string& gameDir);

// The same, once the window has had time to show itself: the work never competes with
// a window's first paint.
void StartViewWarmUpAfterShown(QWidget* window, const std::string& gameDir);

// The game of this directory for the view: the one readied (waited for while it is still
// being read) or, where none was started, read now.
std::shared_ptr<const ViewGame> ViewGameFor(const std::string& gameDir);

} // namespace vendrimoor
