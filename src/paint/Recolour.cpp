#include "paint/Recolour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vendrimoor {

namespace {

// Rows recoloured between two calls of the progress callback: a 2048-row picture reports
// 64 times, often enough for a progress bar, rarely enough to cost nothing.
constexpr int RowsPerReport = 32;

// The hue in degrees of a colour whose largest channel is max and whose chroma (max - min)
// is chroma > 0. The numerator is an exact integer, so a colour whose hue is a whole
// number of degrees gets exactly that number.
inline float Hue(int r, int g, int b, int max, int chroma) {
  const auto c = static_cast<float>(chroma);
  if (max == r) {
    const float h = static_cast<float>(60 * (g - b)) / c;
    return h < 0.0F ? h + 360.0F : h;
  }
  if (max == g) {
    return 120.0F + static_cast<float>(60 * (b - r)) / c;
  }
  return 240.0F + static_cast<float>(60 * (r - g)) / c;
}

// For a hue, how far each channel (R, G, B) lies below the largest towards the smallest, as
// a fraction of the chroma in 16-bit fixed point (0: the largest, 65536: the smallest).
// These are the HSV colour wheel's channel curves.
std::array<int, 3> ChannelDrops(float hue) {
  std::array<int, 3> drops{};
  const double degrees = std::isfinite(hue) ? static_cast<double>(hue) : 0.0;
  const double sector = std::fmod(degrees, 360.0) / 60.0;
  constexpr std::array<double, 3> Offsets{5.0, 3.0, 1.0};
  for (std::size_t i = 0; i < 3; ++i) {
    const double k = std::fmod(Offsets[i] + sector + 6.0, 6.0);
    const double drop = std::clamp(std::min(k, 4.0 - k), 0.0, 1.0);
    drops[i] = static_cast<int>(std::lround(drop * 65536.0));
  }
  return drops;
}

} // namespace

std::optional<float> HueOf(QRgb colour) {
  const int r = qRed(colour);
  const int g = qGreen(colour);
  const int b = qBlue(colour);
  const int max = std::max({r, g, b});
  const int chroma = max - std::min({r, g, b});
  if (chroma < MinChroma) {
    return std::nullopt;
  }
  return Hue(r, g, b, max, chroma);
}

std::optional<QImage> Recolour(const QImage& picture, const RecolourRule& rule,
                               const RecolourProgress& progress) {
  QImage result = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
  const std::optional<float> marker = HueOf(rule.Marker);
  const auto tolerance = static_cast<float>(std::clamp(rule.Tolerance, 0, MaxTolerance));
  const std::array<int, 3> drops = ChannelDrops(rule.TargetHue);
  const int rows = result.height();
  const int width = result.width();
  for (int y = 0; y < rows; ++y) {
    if (marker) {
      auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
      for (int x = 0; x < width; ++x) {
        const QRgb pixel = row[x];
        const int r = qRed(pixel);
        const int g = qGreen(pixel);
        const int b = qBlue(pixel);
        const int max = std::max({r, g, b});
        const int chroma = max - std::min({r, g, b});
        if (chroma < MinChroma) {
          continue;
        }
        float distance = std::abs(Hue(r, g, b, max, chroma) - *marker);
        if (distance > 180.0F) {
          distance = 360.0F - distance;
        }
        if (distance > tolerance) {
          continue;
        }
        const auto channel = [&](std::size_t i) {
          return max - ((chroma * drops[i] + 32768) >> 16);
        };
        row[x] = qRgba(channel(0), channel(1), channel(2), qAlpha(pixel));
      }
    }
    const int done = y + 1;
    if (progress && (done % RowsPerReport == 0 || done == rows) && !progress(done, rows)) {
      return std::nullopt;
    }
  }
  return result;
}

} // namespace vendrimoor
