/*
 * Tests the render command end to end. A fixture writes a one-square player in a red skin into a
 * temporary game directory, and each test calls RunRenderCommand through Run. The tests then check
 * the exit status, the paths printed on standard output and the reasons on standard error. They
 * also check the pixels of the PNG or animated WebP that was written.
 */
#include "RenderCommand.h"
#include "support/TempDir.h"
#include "support/TestPlayer.h"

#include "support/GermanLocale.h"

#include <gtest/gtest.h>

#include <webp/demux.h>

#include <QImage>

#include <clocale>
#include <memory>
#include <sstream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace test;

class RenderCommandTest : public testing::Test {
protected:
  // The lower skin maps the surface l_legs to an opaque red 16x16 texture. The upper skin names
  // only a tag and the head skin is empty, because those models have no surfaces.
  void SetUp() override {
    GameFileMap files;
    AddSquarePlayer(files, "cube");
    files["models/players/cube/paint.tga"] = SolidTga(16, 0xFFFF0000);
    files["models/players/cube/lower_red.skin"] = "l_legs,models/players/cube/paint.tga\r\n";
    files["models/players/cube/upper_red.skin"] = "tag_head,\r\n";
    files["models/players/cube/head_red.skin"] = "";
    for (const auto& [path, bytes] : files) {
      PutFile(game / path, bytes);
    }
  }

  // Clearing both streams leaves only the latest run's messages in err, which the tables search.
  int Run(std::vector<std::string> arguments) {
    out.str({});
    err.str({});
    return RunRenderCommand(arguments, out, err);
  }

  TempDir game;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(RenderCommandTest, WritesThePictureOfTheModelInItsSkin) {
  const fs::path png = game / "cube.png";
  ASSERT_EQ(Run({"--size", "40x30", "--angle=15", "--animation", "running", "--frame", "0",
                 game.path().string(), "cube", "red", png.string()}),
            RenderOk)
      << err.str();
  EXPECT_EQ(out.str(), png.string() + "\n");
  const QImage picture(QString::fromStdString(png.string()));
  ASSERT_EQ(picture.size(), QSize(40, 30));
  // (20, 15) is the middle of the 40x30 picture, where the square faces the camera. Red only has
  // to exceed 100, so shading may darken it, while green must stay 0.
  const QRgb middle = picture.pixel(20, 15);
  EXPECT_EQ(qAlpha(middle), 255);
  EXPECT_GT(qRed(middle), 100);
  EXPECT_EQ(qGreen(middle), 0);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "transparent round the model";
}

TEST_F(RenderCommandTest, ExitStatusesSayWhatWentWrong) {
  const std::string dir = game.path().string();
  const std::string png = (game / "x.png").string();
  // "IDP3 cut short" is 14 bytes long, the size that the last message quotes.
  PutFile(game / "models/players/broken/lower.md3", "IDP3 cut short");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--help"}, RenderOk, "usage: vendrimoor-render"},
      {{dir, "cube", "red"}, RenderUsage, "GAMEDIR, MODEL, SKIN and OUT are needed"},
      {{"--size", "0x10", dir, "cube", "red", png}, RenderUsage, "--size takes"},
      {{"--angle", "left", dir, "cube", "red", png}, RenderUsage, "--angle takes"},
      {{"--angle", "12,5", dir, "cube", "red", png}, RenderUsage, "--angle takes"},
      {{"--angle", "+-5", dir, "cube", "red", png}, RenderUsage, "--angle takes"},
      {{"--angle", "inf", dir, "cube", "red", png}, RenderUsage, "--angle takes"},
      {{"--animation", "dancing", dir, "cube", "red", png}, RenderUsage, "unknown animation"},
      {{"--frame", "-1", dir, "cube", "red", png}, RenderUsage, "--frame takes"},
      {{"--frame", "1.5", dir, "cube", "red", png}, RenderUsage, "--frame takes"},
      // Numbers with a sign, a point or an exponent are taken: the skin is what is wrong.
      {{"--angle", "-22.5", "--frame", "+3", dir, "cube", "blue", png}, RenderUnreadable,
       "lower_blue.skin: the game has no such file"},
      {{"--angle=+.5e2", "--frame=1e1", dir, "cube", "blue", png}, RenderUnreadable,
       "lower_blue.skin: the game has no such file"},
      {{"--fast", dir, "cube", "red", png}, RenderUsage, "unknown option --fast"},
      {{"--turntable", "1", dir, "cube", "red", png}, RenderUsage, "--turntable takes"},
      {{"--turntable=400", dir, "cube", "red", png}, RenderUsage, "--turntable takes"},
      {{dir, "cube", "red", (game / "x.webp").string()}, RenderUsage, "OUT ends in .png"},
      {{"--turntable", "4", dir, "cube", "red", (game / "x.gif").string()}, RenderUsage,
       "OUT ends in .png (a picture each) or .webp"},
      {{"--team", "green", dir, "cube", "red", png}, RenderUsage, "--team takes red or blue"},
      {{dir, "../cube", "red", png}, RenderUsage, "is no model or skin name"},
      {{dir, "cube", "blue", png}, RenderUnreadable,
       "models/players/cube/lower_blue.skin: the game has no such file"},
      {{dir, "nobody", "red", png}, RenderUnreadable, "lower_red.skin: the game has no such file"},
      {{dir, "cube", "red", (game / "no/such/dir/x.png").string()}, RenderFailed, "x.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments), c.status) << c.message;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
  // The broken model gets its three skins only now, so loading reaches lower.md3 and fails on its
  // bytes instead of on a missing skin.
  for (const char* part : {"lower", "upper", "head"}) {
    PutFile(game / "models/players/broken" / (std::string(part) + "_red.skin"), "");
  }
  EXPECT_EQ(Run({dir, "broken", "red", png}), RenderUnreadable);
  EXPECT_NE(err.str().find("models/players/broken/lower.md3: the file has 14 bytes"),
            std::string::npos)
      << err.str();
  // No run got as far as writing x.png.
  EXPECT_FALSE(fs::exists(png));
}

// A turntable: pictures round the model, as PNG files or one animated WebP of as many frames.
TEST_F(RenderCommandTest, TurntableGoesRoundTheModel) {
  const std::string dir = game.path().string();
  // With --turntable, the OUT name turn.png becomes the numbered files turn-01.png to turn-04.png,
  // each printed on its own line.
  ASSERT_EQ(Run({"--turntable", "4", "--size", "32x32", dir, "cube", "red", (game / "turn.png").string()}),
            RenderOk)
      << err.str();
  EXPECT_EQ(out.str(), (game / "turn-01.png").string() + "\n" + (game / "turn-02.png").string() + "\n" +
                           (game / "turn-03.png").string() + "\n" + (game / "turn-04.png").string() + "\n");
  EXPECT_EQ(QImage(QString::fromStdString((game / "turn-03.png").string())).size(), QSize(32, 32));

  const fs::path webp = game / "turn.webp";
  ASSERT_EQ(Run({"--turntable=6", "--size=48x40", dir, "cube", "red", webp.string()}), RenderOk) << err.str();
  const std::string bytes = FileBytes(webp);
  // WebPData only points into bytes, which is declared earlier and so outlives the decoder.
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
  // The unique_ptr frees the decoder on every way out of the test, including a failed ASSERT.
  const std::unique_ptr<WebPAnimDecoder, decltype(&WebPAnimDecoderDelete)> decoder(
      WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
  ASSERT_TRUE(decoder) << "an animated WebP";
  WebPAnimInfo info;
  ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder.get(), &info));
  // A frame that looks as the one before (the cube from its other sides) only lengthens it.
  EXPECT_GE(info.frame_count, 2u);
  EXPECT_LE(info.frame_count, 6u);
  EXPECT_EQ(info.loop_count, 0u) << "loops forever";
  EXPECT_EQ(info.canvas_width, 48u);
  EXPECT_EQ(info.canvas_height, 40u);
  // The middle of the first frame shows the red cube; its corner is transparent.
  std::uint8_t* frame = nullptr;
  int timestamp = 0;
  ASSERT_TRUE(WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp));
  // The decoder's default output is RGBA, four bytes a pixel, so this is row 20, column 24 of the
  // 48x40 canvas. frame[3] is the alpha of the top-left pixel.
  const std::uint8_t* middle = frame + (20 * 48 + 24) * 4;
  EXPECT_GT(middle[0], 100);
  EXPECT_EQ(middle[1], 0);
  EXPECT_EQ(frame[3], 0);
  // Six frames of 666 ms make the turn.
  while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
    ASSERT_TRUE(WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp));
  }
  // The last timestamp is the end of the last frame: 6 x 666 = 3996 ms, since 4000/6 is truncated.
  EXPECT_EQ(timestamp, 6 * (4000 / 6));
}

// Qt sets the C library's locale from the user's; a German one writes 22,5 for 22.5.
TEST_F(RenderCommandTest, NumbersReadTheSameUnderAGermanLocale) {
  // The name is copied into a std::string because a later setlocale call may overwrite the
  // returned text.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!UseGermanLocale()) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is neither installed nor can be made (Debian's locales)";
  }
  // Restore resets the locale when the test ends, also after a failed EXPECT. It refers to before,
  // which is declared earlier and so outlives it.
  struct Restore {
    const std::string& locale;
    ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
  } restore{before};
  // With a point, 22.5 is read as an angle and the run gets as far as the missing blue skin.
  EXPECT_EQ(Run({"--angle", "22.5", game.path().string(), "cube", "blue",
                 (game / "x.png").string()}),
            RenderUnreadable)
      << err.str();
  // With a comma, the angle is refused, even though the German locale would read it as 22.5.
  EXPECT_EQ(Run({"--angle", "22,5", game.path().string(), "cube", "blue",
                 (game / "x.png").string()}),
            RenderUsage);
}

} // namespace
} // namespace vendrimoor
