/*
 * Small helpers shared by the picture decoders: the byte width of each layout, the JPEG start test
 * and the oversize message.
 */
#include "platform/PictureReaders.h"

namespace vendrimoor {

int BytesPerPixel(PixelLayout layout) {
  switch (layout) {
  case PixelLayout::Grey8:
    return 1;
  case PixelLayout::Bgr24:
  case PixelLayout::Rgb24:
    return 3;
  case PixelLayout::Bgra32:
    return 4;
  }
  // Reached only for a value outside the enumeration.
  return 4;
}

bool LooksLikeJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && bytes[0] == '\xFF' && bytes[1] == '\xD8' && bytes[2] == '\xFF';
}

std::string TooManyPixels(std::int64_t width, std::int64_t height) {
  return "the picture is " + std::to_string(width) + " by " + std::to_string(height) +
         " pixels; at most " + std::to_string(MaxPicturePixels) +
         " pixels (4096 by 4096) can be shown";
}

} // namespace vendrimoor
