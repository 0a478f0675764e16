#pragma once

// Pictures made byte by byte for the skin check's tests: TGA and BMP in every form the
// engine meets, PNG, and JPEG through libjpeg (baseline, progressive, grey or CMYK). Each is
// painted in one colour, or in two: one for the top half of the picture as an editor shows
// it, one for the bottom half, so that a picture drawn upside down or decoded wrong shows.

#include <cstdint>
#include <string>

namespace vendrimoor::test {

struct Rgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
};

// The colours of a picture: Top for its upper half, Bottom for its lower half (the middle row
// of an odd height goes to the bottom). One colour makes both.
struct Paint {
  Rgb Top;
  Rgb Bottom;
  Paint(Rgb colour) : Top(colour), Bottom(colour) {} // NOLINT: one colour is a paint
  Paint(Rgb top, Rgb bottom) : Top(top), Bottom(bottom) {}
  // The colour of row y (0 the top one) of a picture height rows high.
  Rgb row(int y, int height) const { return y < height / 2 ? Top : Bottom; }
};

struct TgaForm {
  int Type = 2;          // 2 raw colour, 3 raw grey, 10 run-length colour, 1 colour-mapped
  int Bits = 24;         // bits per pixel
  int ColormapType = 0;  // 1 for a colour map
  bool TopDown = false;  // the header's top-down flag
  std::size_t CutTo = 0; // when not 0, the file is cut to this many bytes
};

std::string TgaBytes(int width, int height, const Paint& paint, const TgaForm& form = {});

enum class JpegForm { Baseline, Progressive, Grey, Cmyk };

std::string JpegBytes(int width, int height, const Paint& paint, JpegForm form = JpegForm::Baseline);

// The signature and header chunk of a PNG of that size, and no pixels: what a reader sees
// first of a picture that claims to be that large.
std::string PngHeader(int width, int height);

// A PNG (stored, uncompressed deflate blocks), or its first cut bytes.
std::string PngBytes(int width, int height, const Paint& paint, std::size_t cutTo = 0);

struct BmpForm {
  int Bits = 24;         // 24 or 32 (stored BGR(A)), or 8 (a palette of the paint's colours)
  int Compression = 0;   // 0 none, 3 bit fields (written with 32 bits)
  long SizeField = -1;   // the header's file size; -1 for the true one
};

// A Windows bitmap, bottom row first, rows padded to four bytes.
std::string BmpBytes(int width, int height, const Paint& paint, const BmpForm& form = {});

// A PCX of 8 bits a pixel, run-length encoded, its palette of the paint's colours at the end;
// planes other than 1 make a file the game's loader refuses.
std::string PcxBytes(int width, int height, const Paint& paint, int planes = 1);

} // namespace vendrimoor::test
