#pragma once

// The picture formats the game reads, decoded without a toolkit: TGA (types 2, 3 and 10:
// 24 and 32 bit colour, 8 bit grey, raw or run-length encoded, either origin) and JPEG (on
// libjpeg-turbo, the decoder family the game itself uses). Pictures come from other people,
// so each reader checks the header and bounds the work before it decodes anything: a
// picture above the pixel budget, or one whose file is too short to hold the pixels it
// declares, is refused at once. Pixels are decoded straight into rows the caller provides
// once the size is known.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vendrimoor {

// At most this many pixels are decoded (4096 by 4096, 64 MB as 32-bit pixels): more than
// any skin picture needs, and decoded in well under a second.
inline constexpr std::int64_t MaxPicturePixels = std::int64_t{4096} * 4096;

// How decoded pixels lie in a row, byte by byte.
enum class PixelLayout {
  Grey8,  // grey
  Bgr24,  // blue, green, red: a 24-bit TGA's own order
  Bgra32, // blue, green, red, alpha (not premultiplied): a 32-bit TGA's own order
  Rgb24,  // red, green, blue
};

int BytesPerPixel(PixelLayout layout);

// Where decoded pixels go: row y (top row 0) starts at First + y * BytesPerLine, and each row
// has room for width * BytesPerPixel bytes. First is null when no memory could be had.
struct PixelRows {
  unsigned char* First = nullptr;
  std::size_t BytesPerLine = 0;
};

// Asked once, after the header has been checked, for the rows of the whole picture.
using PixelSink = std::function<PixelRows(int width, int height, PixelLayout layout)>;

// True when bytes start like a JPEG file (the start-of-image marker); anything else is read
// as a TGA, which has no signature.
bool LooksLikeJpeg(std::string_view bytes);

// Each decodes the whole picture into the sink's rows and returns "", or returns the reason
// the picture cannot be shown. After a failure the rows hold no picture: a truncated or
// damaged file is never shown in part.
std::string DecodeTga(std::string_view bytes, const PixelSink& sink);
std::string DecodeJpeg(std::string_view bytes, const PixelSink& sink);

// The message for a picture above MaxPicturePixels.
std::string TooManyPixels(std::int64_t width, std::int64_t height);

} // namespace vendrimoor
