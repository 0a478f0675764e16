// Pictures (TGA and JPEG) as the preview, the icon list and the 3D view read them.
//
// Each picture is decoded twice, into rows filled beforehand with 0x00 and with 0xFF: a
// reader that leaves any byte of a picture it reports whole unwritten gives two different
// pictures, so uninitialised pixels are found under every sanitizer. Under MemorySanitizer
// only the TGA reader runs: libjpeg and Qt are not instrumented.

#include "FuzzSupport.h"
#include "platform/PictureDecoder.h"
#include "platform/PictureReaders.h"

#include <cstring>

#if defined(__has_feature)
#if __has_feature(memory_sanitizer)
#define VENDRIMOOR_MSAN 1
#endif
#endif

namespace fuzz = vendrimoor::fuzz;
using namespace vendrimoor;

namespace {

struct Decoded {
  std::string Error;
  int Width = 0;
  int Height = 0;
  PixelLayout Layout = PixelLayout::Rgb24;
  std::vector<unsigned char> Pixels;
};

Decoded Decode(std::string_view bytes, unsigned char fill) {
  Decoded decoded;
  int calls = 0;
  const PixelSink sink = [&](int width, int height, PixelLayout layout) {
    ++calls;
    fuzz::Check(width > 0 && height > 0 &&
                    std::int64_t{width} * height <= MaxPicturePixels,
                "rows asked for a picture outside the pixel budget");
    decoded.Width = width;
    decoded.Height = height;
    decoded.Layout = layout;
    const std::size_t line = static_cast<std::size_t>(width) * BytesPerPixel(layout);
    decoded.Pixels.assign(line * static_cast<std::size_t>(height), fill);
    return PixelRows{decoded.Pixels.data(), line};
  };
  decoded.Error = LooksLikeJpeg(bytes) ? DecodeJpeg(bytes, sink) : DecodeTga(bytes, sink);
  fuzz::Check(calls <= 1, "rows asked for more than once");
  fuzz::Check(!decoded.Error.empty() || calls == 1, "a picture reported whole without rows");
  return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = fuzz::Bytes(data, size);
#ifdef VENDRIMOOR_MSAN
  if (LooksLikeJpeg(bytes)) {
    return 0;
  }
#endif
  const Decoded dark = Decode(bytes, 0x00);
  const Decoded light = Decode(bytes, 0xFF);
  fuzz::Check(dark.Error == light.Error, "the same file decoded with different results");
  if (dark.Error.empty()) {
    fuzz::Check(dark.Pixels == light.Pixels, "a picture reported whole has unwritten pixels");
  }
#ifndef VENDRIMOOR_MSAN
  const Picture picture = DecodePicture(bytes);
  fuzz::Check(picture.Error == dark.Error, "the decoder and its reader disagree");
  fuzz::Check(picture.ok() != picture.Image.isNull(), "a picture and its error disagree");
  if (picture.ok()) {
    fuzz::Check(picture.Image.width() == dark.Width && picture.Image.height() == dark.Height,
                "the picture has another size than its reader decoded");
    const std::size_t line = static_cast<std::size_t>(dark.Width) * BytesPerPixel(dark.Layout);
    for (int y = 0; y < dark.Height; ++y) {
      fuzz::Check(std::memcmp(picture.Image.constScanLine(y),
                              dark.Pixels.data() + static_cast<std::size_t>(y) * line, line) == 0,
                  "the picture's pixels differ from its reader's");
    }
  }
#endif
  return 0;
}
