/*
 * Renders the square test player offscreen and checks its pixels. SetUp adds a player called cube
 * to an in-memory file map, with a paint image quartered red, green, blue and yellow. Render reads
 * game files from that map and parses the skin text for part 0, giving the other parts empty
 * skins. It then loads the scene and draws from the eye toward the origin with full ambient light
 * on a transparent background. ExpectSquare checks where the square falls, and Quarters gives the
 * colours expected inside it.
 */
#include "render/Camera.h"
#include "render/OffscreenContext.h"
#include "render/PlayerRenderer.h"
#include "support/TestPlayer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace vendrimoor {
namespace {

using namespace test;

constexpr unsigned Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF,
                   Yellow = 0xFFFFFF00;
// With a side of 64, the square spans 0.3 × 64 = 19.2 to 0.7 × 64 = 44.8 along both axes. Each
// unit is 64 / 40 = 1.6 pixels.
constexpr int Side = 64;

// A square of side 16 seen from 20 units in front with a 90 degree view fills the middle
// 0.4 of the picture: pixels 19.2 to 44.8.
constexpr double Near = 19.2, Far = 44.8;

class RenderTest : public testing::Test {
protected:
  void SetUp() override {
    // Every test needs a working offscreen context, so a failure here stops the test before
    // anything is rendered.
    ASSERT_TRUE(context.ok()) << context.error();
    AddSquarePlayer(files, "cube");
    files["models/players/cube/paint.tga"] = QuarteredTga(64, Red, Green, Blue, Yellow);
  }

  QImage Render(const std::string& skinText, const FramePose& legs = {},
                Vec3 eye = {20, 0, 0}) {
    // Paths that are absent from files return nullopt, which is how the missing-image case
    // produces a problem.
    const ReadGameFile read = [this](const std::string& path) -> std::optional<std::string> {
      const auto found = files.find(path);
      return found == files.end() ? std::nullopt : std::optional(found->second);
    };
    PartSkins skins;
    // Only part 0 takes the skin text under test; the two other parts get empty skins.
    skins[0] = ParseSkin(skinText);
    skins[1] = ParseSkin("");
    skins[2] = ParseSkin("");
    // Kept in a member because the renderer holds a pointer to it and tests read scene.Problems
    // afterwards.
    scene = LoadPlayerScene(read, scripts, "cube", skins);
    PlayerRenderer renderer(context.resolver());
    EXPECT_TRUE(renderer.ok()) << renderer.error();
    renderer.setScene(&scene);
    ViewSetup view = LookAtView(eye, {0, 0, 0}, 90, QSize(Side, Side));
    view.Ambient = 1; // full light: the texture's own colours
    view.Background = QColor(0, 0, 0, 0);
    const QImage picture =
        renderer.renderImage(PosePlayer(scene.Files.Models, legs, {}), view, QSize(Side, Side));
    // After converting to ARGB32, pixel() returns 0xAARRGGBB, which compares directly with the
    // colour constants.
    return picture.convertToFormat(QImage::Format_ARGB32);
  }

  OffscreenContext context;
  GameFileMap files;
  ShaderIndex scripts;
  PlayerScene scene;
};

// Every pixel whose centre lies a pixel inside the square has colour(x, y); every pixel
// a pixel outside it is background.
void ExpectSquare(const QImage& picture, double left, double right,
                  const std::function<unsigned(int, int)>& colour) {
  // Pixels within one pixel of an edge count as neither inside nor outside, since the edges blend.
  // For the unmoved square about 23.6² ≈ 557 pixels are inside and about 4096 − 27.6² ≈ 3334 are
  // outside, which clears the 400 and 2000 floors.
  int inside = 0, outside = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const bool in = cx > left + 1 && cx < right - 1 && cy > Near + 1 && cy < Far - 1;
      const bool out = cx < left - 1 || cx > right + 1 || cy < Near - 1 || cy > Far + 1;
      if (in) {
        ++inside;
        const unsigned expected = colour(x, y);
        // A colour of 0 means that the pixel is not checked, only counted.
        if (expected != 0) {
          ASSERT_EQ(picture.pixel(x, y), expected) << x << "," << y;
        }
      } else if (out) {
        ++outside;
        ASSERT_EQ(qAlpha(picture.pixel(x, y)), 0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(inside, 400);
  EXPECT_GT(outside, 2000);
}

// The quarter's colour for pixels clear of the middle lines, where filtering blends.
std::function<unsigned(int, int)> Quarters(double left, double right) {
  return [=](int x, int y) -> unsigned {
    const double mx = (left + right) / 2, my = (Near + Far) / 2;
    // Pixels within 2 pixels of either middle line return 0, because filtering mixes the quarters
    // there.
    if (std::abs(x + 0.5 - mx) < 2 || std::abs(y + 0.5 - my) < 2) {
      return 0;
    }
    const bool top = y + 0.5 < my, leftSide = x + 0.5 < mx;
    // Top left is red, top right green, bottom left blue and bottom right yellow, in the order
    // QuarteredTga is given its colours.
    return top ? (leftSide ? Red : Green) : (leftSide ? Blue : Yellow);
  };
}

TEST_F(RenderTest, TheSkinsImageCoversTheExpectedPixelsTheRightWayRound) {
  const QImage picture = Render("l_legs,models/players/cube/paint.tga\n");
  ExpectSquare(picture, Near, Far, Quarters(Near, Far));
}

TEST_F(RenderTest, FramesInBetweenMoveTheSquarePartWay) {
  // Halfway to frame 1 the square has moved 4 units right: 6.4 pixels.
  const QImage picture = Render("l_legs,models/players/cube/paint.tga\n", {0, 1, 0.5f});
  // 4 units at 1.6 pixels per unit is 6.4 pixels. Only the horizontal bounds move, because
  // ExpectSquare keeps Near and Far for y.
  ExpectSquare(picture, Near + 6.4, Far + 6.4, Quarters(Near + 6.4, Far + 6.4));
}

TEST_F(RenderTest, ASurfaceTheSkinLeavesOutIsTheGreyPlaceholderUnlit) {
  const QImage picture = Render("l_arm,models/players/cube/paint.tga\n");
  // The skin names only l_arm, so the legs surface gets the placeholder, drawn in this unlit grey.
  EXPECT_EQ(picture.pixel(Side / 2, Side / 2), 0xFF202020u);
  // Its image's white edge runs round the square: the first covered row.
  EXPECT_EQ(picture.pixel(Side / 2, 19), 0xFFFFFFFFu);
}

TEST_F(RenderTest, ASurfaceWhoseImageIsMissingIsNotDrawn) {
  const QImage picture = Render("l_legs,models/players/cube/missing.tga\n");
  // Nothing inside is checked, but everything outside must still be transparent, and so must the
  // centre.
  ExpectSquare(picture, Near, Far, [](int, int) { return 0u; });
  EXPECT_EQ(qAlpha(picture.pixel(Side / 2, Side / 2)), 0);
  ASSERT_FALSE(scene.Problems.empty());
  EXPECT_NE(scene.Problems[0].find("models/players/cube/missing.tga"), std::string::npos);
}

TEST_F(RenderTest, TheBackOfASurfaceIsNotDrawn) {
  // Seen from −20 on the x axis, the camera faces the back of the square.
  const QImage picture = Render("l_legs,models/players/cube/paint.tga\n", {}, {-20, 0, 0});
  EXPECT_EQ(qAlpha(picture.pixel(Side / 2, Side / 2)), 0);
}

TEST_F(RenderTest, TheGamesJpegFallbackAndAShadersFirstImageAreDrawn) {
  QImage jpeg(8, 8, QImage::Format_RGB32);
  jpeg.fill(QColor(0, 0, 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  jpeg.save(&buffer, "JPG", 100);
  files["models/players/cube/photo.jpg"] = bytes.toStdString();
  // Only photo.jpg exists, so drawing the skin's photo.tga depends on falling back to the JPEG.
  // Blue is checked with a margin of 8 for JPEG error.
  const QImage fallback = Render("l_legs,models/players/cube/photo.tga\n");
  EXPECT_LT(qRed(fallback.pixel(Side / 2, Side / 2)), 8);
  EXPECT_GT(qBlue(fallback.pixel(Side / 2, Side / 2)), 247);

  // The shader's name matches the skin's shiny.tga without its extension, and its first stage maps
  // paint.tga, so the quarters must appear.
  scripts.add("scripts/cube.shader",
              "models/players/cube/shiny\n{\n  { map models/players/cube/paint.tga }\n}\n");
  const QImage shader = Render("l_legs,models/players/cube/shiny.tga\n");
  ExpectSquare(shader, Near, Far, Quarters(Near, Far));
}

} // namespace
} // namespace vendrimoor
