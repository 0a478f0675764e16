/*
 * Pins down Recolour: each pixel whose hue lies within the tolerance of the marker colour's hue,
 * measured the shorter way round the circle, gets the target hue while keeping its largest and
 * smallest channel and its alpha; grey and near-grey pixels have no hue and stay. Single-pixel
 * cases cover the edges of matching, a 64 by 64 sweep checks the rule against HueOf on every
 * pixel, and further tests cover pictures without alpha and the progress callback, whose false
 * answer cancels the run and leaves no result.
 */
#include "paint/Recolour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vendrimoor {
namespace {

// One single-pixel case: marker and tolerance choose which hues match, target is the hue they get.
struct PixelCase {
  const char* what;
  QRgb marker;
  int tolerance;
  float target;
  QRgb pixel;
  QRgb expected; // equal to pixel when it must stay untouched
};

// Lets gtest name a failing parameter by its description.
std::ostream& operator<<(std::ostream& out, const PixelCase& c) {
  return out << c.what;
}

class RecolourPixel : public testing::TestWithParam<PixelCase> {};

TEST_P(RecolourPixel, MovesTheHueOfMatchingPixelsAndLeavesTheRestAlone) {
  const PixelCase& c = GetParam();
  QImage picture(1, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, c.pixel);
  const auto result = Recolour(picture, {c.marker, c.tolerance, c.target});
  ASSERT_TRUE(result);
  // Printed in hex so each channel can be read off.
  EXPECT_EQ(result->pixel(0, 0), c.expected)
      << std::hex << "got " << result->pixel(0, 0) << ", expected " << c.expected;
}

// Worked numbers for the cases below: (200,40,40) has max 200 and min 40; target 30 keeps red as
// max and blue as min and sets green to 40 + 160 × 30/60 = 120.
constexpr QRgb Red = qRgb(255, 0, 0);
// (254,127,0) has hue 60 × 127/254 = 30 and (254,0,127) hue 330, both exactly 30 from red;
// (90,11,10) sits at 0.75, so tolerance 0 leaves it; (20,9,9) and (21,9,9) have chroma 11 and 12,
// placing the least chroma between them.
constexpr QRgb Blue = qRgb(0, 0, 255);

// The channels' largest and smallest value stay, so HSL's lightness and saturation do.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecolourPixel,
    testing::Values(
        PixelCase{"red to blue", Red, 30, BlueTeamHue, qRgba(200, 40, 40, 255),
                  qRgba(40, 40, 200, 255)},
        PixelCase{"a dark shade, half transparent", Red, 30, BlueTeamHue,
                  qRgba(100, 20, 20, 128), qRgba(20, 20, 100, 128)},
        PixelCase{"a light shade, fully transparent", Red, 30, BlueTeamHue,
                  qRgba(250, 180, 180, 0), qRgba(180, 180, 250, 0)},
        PixelCase{"blue to red", Blue, 30, RedTeamHue, qRgba(30, 30, 220, 255),
                  qRgba(220, 30, 30, 255)},
        PixelCase{"to a picked hue between two channels", Red, 30, 30.0F,
                  qRgba(200, 40, 40, 255), qRgba(200, 120, 40, 255)},
        PixelCase{"to a picked green", Red, 30, 120.0F, qRgba(200, 40, 40, 7),
                  qRgba(40, 200, 40, 7)},
        PixelCase{"hue 30 at tolerance 30 matches", Red, 30, BlueTeamHue,
                  qRgba(254, 127, 0, 255), qRgba(0, 0, 254, 255)},
        PixelCase{"hue 30 at tolerance 29 does not", Red, 29, BlueTeamHue,
                  qRgba(254, 127, 0, 90), qRgba(254, 127, 0, 90)},
        PixelCase{"hue 330 is 30 from red across 0", Red, 30, BlueTeamHue,
                  qRgba(254, 0, 127, 255), qRgba(0, 0, 254, 255)},
        PixelCase{"tolerance 0 takes the marker's hue alone", Red, 0, BlueTeamHue,
                  qRgba(90, 10, 10, 255), qRgba(10, 10, 90, 255)},
        PixelCase{"tolerance 0 leaves a hue one step off", Red, 0, BlueTeamHue,
                  qRgba(90, 11, 10, 255), qRgba(90, 11, 10, 255)},
        PixelCase{"green is not red", Red, 60, BlueTeamHue, qRgba(0, 200, 0, 255),
                  qRgba(0, 200, 0, 255)},
        PixelCase{"grey has no hue", Red, 180, BlueTeamHue, qRgba(128, 128, 128, 255),
                  qRgba(128, 128, 128, 255)},
        PixelCase{"below the least chroma is grey", Red, 30, BlueTeamHue,
                  qRgba(20, 9, 9, 255), qRgba(20, 9, 9, 255)},
        PixelCase{"at the least chroma has a hue", Red, 30, BlueTeamHue,
                  qRgba(21, 9, 9, 255), qRgba(9, 9, 21, 255)},
        PixelCase{"tolerance 180 takes every hue", Red, 180, RedTeamHue,
                  qRgba(0, 200, 100, 255), qRgba(200, 0, 0, 255)},
        PixelCase{"a grey marker matches nothing", qRgb(80, 80, 80), 180, BlueTeamHue,
                  qRgba(200, 40, 40, 255), qRgba(200, 40, 40, 255)}));

// Every pixel of a picture of many colours: either untouched, or the target hue with its
// own largest and smallest channel and alpha.
TEST(Recolour, KeepsLightnessSaturationAndAlphaOfEveryMatchAndNothingElseChanges) {
  QImage picture(64, 64, QImage::Format_ARGB32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Red and green grow along the axes, blue mixes both and alpha runs from 0 to 252, so
      // matches and misses both occur at many alphas.
      picture.setPixel(x, y, qRgba(x * 4, y * 4, (x * 7 + y * 3) % 256, (x + y) * 2));
    }
  }
  const RecolourRule rule{qRgb(200, 60, 20), 25, BlueTeamHue};
  const auto result = Recolour(picture, rule);
  ASSERT_TRUE(result);
  // The marker (200,60,20) has hue 60 × 40/180, about 13.3, so matches run from about 348 across 0
  // to about 38.
  const float marker = *HueOf(rule.Marker);
  int matched = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const QRgb before = picture.pixel(x, y);
      const QRgb after = result->pixel(x, y);
      const auto hue = HueOf(before);
      // Pixels without a hue are caught by !hue before the distance counts; for the others the
      // shorter way round wins, so 350 is 10 from 0.
      float distance = hue ? std::abs(*hue - marker) : 999.0F;
      distance = std::min(distance, 360.0F - distance);
      if (!hue || distance > 25.0F) {
        ASSERT_EQ(after, before) << "at " << x << "," << y;
        continue;
      }
      ++matched;
      const auto max = [](QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); };
      const auto min = [](QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}); };
      ASSERT_EQ(max(after), max(before)) << "at " << x << "," << y;
      ASSERT_EQ(min(after), min(before)) << "at " << x << "," << y;
      ASSERT_EQ(qAlpha(after), qAlpha(before)) << "at " << x << "," << y;
      ASSERT_EQ(*HueOf(after), BlueTeamHue) << "at " << x << "," << y;
    }
  }
  // More than 100 matches keeps the sweep from passing with nothing recoloured.
  EXPECT_GT(matched, 100);
}

TEST(Recolour, APictureWithoutAlphaStaysWithoutAlphaAndKeepsItsUnmatchedPixels) {
  QImage picture(2, 1, QImage::Format_RGB888);
  picture.setPixel(0, 0, qRgb(200, 40, 40));
  picture.setPixel(1, 0, qRgb(40, 200, 40));
  const auto result = Recolour(picture, {Red, 30, BlueTeamHue});
  ASSERT_TRUE(result);
  // RGB888 has no alpha and the result keeps that; the green pixel is outside the tolerance and
  // stays.
  EXPECT_FALSE(result->hasAlphaChannel());
  EXPECT_EQ(result->pixel(0, 0), qRgb(40, 40, 200));
  EXPECT_EQ(result->pixel(1, 0), qRgb(40, 200, 40));

  QImage withAlpha(1, 1, QImage::Format_ARGB32);
  withAlpha.fill(Qt::transparent);
  // With a default rule, a picture that has an alpha channel keeps it.
  EXPECT_TRUE(Recolour(withAlpha, {})->hasAlphaChannel());
}

TEST(Recolour, ReportsProgressEveryFewRowsUpToTheLastRow) {
  QImage picture(3, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  std::vector<int> reports;
  const auto result = Recolour(picture, {}, [&](int done, int rows) {
    EXPECT_EQ(rows, 100);
    reports.push_back(done);
    return true;
  });
  ASSERT_TRUE(result);
  // Progress comes every 32 rows, then once more for the last, short batch: 32, 64, 96 and 100 of
  // 100.
  EXPECT_EQ(reports, (std::vector<int>{32, 64, 96, 100}));
  // The default rule turns this pure red into pure blue, down to the last pixel.
  EXPECT_EQ(result->pixel(2, 99), qRgb(0, 0, 255));
}

TEST(Recolour, ACancelledRunGivesNoPicture) {
  QImage picture(3, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  int calls = 0;
  const auto result = Recolour(picture, {}, [&](int done, int) {
    ++calls;
    // True at 32, false at 64: the second report cancels, no further reports follow and no picture
    // is returned.
    return done < 64;
  });
  EXPECT_FALSE(result);
  EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace vendrimoor
