#pragma once

// A tiny player for tests of the view: the legs are one textured square facing +x (the
// front), the torso and head models have no surfaces and sit far above on their tags, so a
// camera in front sees the square alone.

#include "support/Md3Builder.h"

#include <map>
#include <optional>
#include <string>

namespace vendrimoor::test {

// An animation.cfg the game reads: 25 sequences of two frames.
std::string Animations();

// Game files by game path.
using GameFileMap = std::map<std::string, std::string>;

// models/players/<model>/lower.md3, upper.md3, head.md3 and animation.cfg for a square of
// side 16 at the legs' origin; lower.md3 has two frames, the square moved 8 units to the
// viewer's right in frame 1. The square's surface is "l_legs".
void AddSquarePlayer(GameFileMap& files, const std::string& model);

// An uncompressed 32-bit TGA of size x size, top row first, split in four coloured
// quarters: top left, top right, bottom left, bottom right (0xAARRGGBB).
std::string QuarteredTga(int size, unsigned topLeft, unsigned topRight, unsigned bottomLeft,
                         unsigned bottomRight);

// The same, one colour.
std::string SolidTga(int size, unsigned colour);

} // namespace vendrimoor::test
