/*
 * Counts the pixels of six pure colours, either in a screenshot's packed RGB bytes or in a QImage,
 * and sends each pixel through one classifier. A pixel counts only if its brightest channel is at
 * least 40. Channels of at least 90% of that peak count as full, and channels under a quarter of
 * it count as none. A pixel that fits none of the six patterns is skipped.
 */
#include "ColourCount.h"

#include <QImage>

#include <algorithm>

namespace vendrimoor::test {

namespace {

void CountPixel(Colours& colours, int r, int g, int b) {
  const int high = std::max({r, g, b});
  if (high < 40) {
    return;
  }
  // Example with a peak of 200: 180 is full (1800 >= 1800), 49 is none (196 < 200), and 60 is
  // neither, so such a pixel is not counted.
  const auto full = [high](int c) { return c * 10 >= high * 9; };
  const auto none = [high](int c) { return c * 4 < high; };
  if (full(r) && none(g) && none(b)) {
    ++colours.Red;
  } else if (full(g) && none(r) && none(b)) {
    ++colours.Green;
  } else if (full(b) && none(r) && none(g)) {
    ++colours.Blue;
  } else if (full(r) && full(b) && none(g)) {
    ++colours.Magenta;
  } else if (full(r) && full(g) && none(b)) {
    ++colours.Yellow;
  } else if (full(g) && full(b) && none(r)) {
    ++colours.Cyan;
  }
}

} // namespace

Colours CountColours(const Screenshot& shot) {
  Colours colours;
  // Stepping by three and requiring at + 2 to be in range drops a trailing partial pixel rather
  // than reading past the end.
  for (std::size_t at = 0; at + 2 < shot.Rgb.size(); at += 3) {
    // Casting through unsigned char keeps bytes above 127 as 128 to 255, where char would
    // otherwise make them negative.
    CountPixel(colours, static_cast<unsigned char>(shot.Rgb[at]),
               static_cast<unsigned char>(shot.Rgb[at + 1]), static_cast<unsigned char>(shot.Rgb[at + 2]));
  }
  return colours;
}

Colours CountColours(const QImage& image) {
  // Converting to ARGB32 gives every source format an alpha channel for qAlpha to read.
  const QImage picture = image.convertToFormat(QImage::Format_ARGB32);
  Colours colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      if (qAlpha(pixel) > 0) {
        CountPixel(colours, qRed(pixel), qGreen(pixel), qBlue(pixel));
      }
    }
  }
  return colours;
}

} // namespace vendrimoor::test
