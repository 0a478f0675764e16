#pragma once

// Pictures of one colour made byte by byte for the skin check's tests: TGA in every form
// the engine meets, and JPEG through libjpeg (baseline, progressive, grey or CMYK).

#include <cstdint>
#include <string>

namespace vendrimoor::test {

struct Rgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
};

struct TgaForm {
  int Type = 2;          // 2 raw colour, 3 raw grey, 10 run-length colour, 1 colour-mapped
  int Bits = 24;         // bits per pixel
  int ColormapType = 0;  // 1 for a colour map
  bool TopDown = false;  // the header's top-down flag
  std::size_t CutTo = 0; // when not 0, the file is cut to this many bytes
};

std::string TgaBytes(int width, int height, Rgb colour, const TgaForm& form = {});

enum class JpegForm { Baseline, Progressive, Grey, Cmyk };

std::string JpegBytes(int width, int height, Rgb colour, JpegForm form = JpegForm::Baseline);

// A PNG of one colour (stored, uncompressed deflate blocks), or its first cut bytes.
std::string PngBytes(int width, int height, Rgb colour, std::size_t cutTo = 0);

} // namespace vendrimoor::test
