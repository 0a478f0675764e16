#pragma once

// The pixels of the test skins' pure colours in a picture of the game or of the view, lit or
// shaded: one or two channels near the brightest, the others near nothing.

#include "support/GameClient.h"

class QImage;

namespace vendrimoor::test {

struct Colours {
  long Red = 0;
  long Green = 0;
  long Blue = 0;
  long Magenta = 0;
  long Yellow = 0;
  long Cyan = 0;

  // The corpus's skin: the head red, the torso green above and blue below, the legs magenta.
  long torso() const { return Green + Blue; }
  // The torso's share of the skin's pixels, and the green's share of the torso's.
  double torsoShare() const {
    const long all = Red + Green + Blue + Magenta;
    return all > 0 ? double(torso()) / double(all) : 0;
  }
  double greenShare() const { return torso() > 0 ? double(Green) / double(torso()) : 0; }
};

Colours CountColours(const Screenshot& shot);
// Pixels that are not transparent.
Colours CountColours(const QImage& picture);

} // namespace vendrimoor::test
