#pragma once

// The picture skin sites show of a skin: the model wearing it from the front, the side and
// the back, its icon, and the skin's and the author's names. Drawn without a window.

#include "engine/PlayerScene.h"

#include <QImage>

#include <string>

namespace vendrimoor {

struct ShowcaseText {
  std::string Skin;
  std::string Model;
  std::string Author; // "" leaves out the author's line
};

struct Showcase {
  QImage Picture;    // null when it cannot be drawn
  std::string Error; // why, when it cannot
};

// Draws the scene (at its standing pose) three times round, with the icon (any size; null
// for none) and the names below. Needs a QGuiApplication for the lettering.
Showcase MakeShowcase(const PlayerScene& scene, const QImage& icon, const ShowcaseText& text);

} // namespace vendrimoor
