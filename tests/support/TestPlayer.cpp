/*
 * Builds byte contents for tests, keyed by game path: a player of three MD3 files from BuildMd3
 * plus its animation config, and TGA pictures of four coloured quarters, which SolidTga reuses
 * with one colour.
 */
#include "support/TestPlayer.h"

namespace vendrimoor::test {

std::string Animations() {
  std::string text = "sex m\n";
  for (int i = 0; i < 25; ++i) {
    text += "0 2 2 10\n";
  }
  return text;
}


void AddSquarePlayer(GameFileMap& files, const std::string& model) {
  const std::string dir = "models/players/" + model + "/";
  TestModel lower;
  lower.Frames = 2;
  lower.Tags = {{TestTag{"tag_torso", {0, 0, 1000}}}, {TestTag{"tag_torso", {0, 0, 1000}}}};
  TestSurface square = Square(8, "l_legs");
  // The second frame's corners: y runs from 0 to 16 and z from 8 to -8.
  square.Positions.push_back(
      {Vec3{0, 0, 8}, Vec3{0, 16, 8}, Vec3{0, 16, -8}, Vec3{0, 0, -8}});
  lower.Surfaces = {square};
  lower.Mins = {-1, -8, -8};
  lower.Maxs = {1, 8, 8};
  TestModel upper;
  upper.Tags = {{TestTag{"tag_head", {0, 0, 100}}}};
  TestModel head;
  files[dir + "lower.md3"] = BuildMd3(lower);
  files[dir + "upper.md3"] = BuildMd3(upper);
  files[dir + "head.md3"] = BuildMd3(head);
  files[dir + "animation.cfg"] = Animations();
}

std::string QuarteredTga(int size, unsigned topLeft, unsigned topRight, unsigned bottomLeft,
                         unsigned bottomRight) {
  // In the 18-byte header, width and height go low byte first and byte 16 is the bits per pixel.
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(size & 0xFF);
  bytes[13] = static_cast<char>(size >> 8);
  bytes[14] = static_cast<char>(size & 0xFF);
  bytes[15] = static_cast<char>(size >> 8);
  bytes[16] = 32;
  bytes[17] = 0x08; // bottom row first, as the game reads every TGA; 8 bits of alpha
  // Rows go out from y = size - 1 down, and top means y < size/2, so the bottom quarters are
  // written first.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const bool top = y < size / 2;
      const bool left = x < size / 2;
      const unsigned c = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
      // Each pixel is stored low byte of 0xAARRGGBB first: blue, green, red, alpha.
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>((c >> 8) & 0xFF);
      bytes += static_cast<char>((c >> 16) & 0xFF);
      bytes += static_cast<char>((c >> 24) & 0xFF);
    }
  }
  return bytes;
}

std::string SolidTga(int size, unsigned colour) {
  return QuarteredTga(size, colour, colour, colour, colour);
}

} // namespace vendrimoor::test
