// The animated turntable vendrimoor-render writes, as a browser shows it: OpenArena's beret
// turned in eight steps, loaded by headless Chromium, with its eight frames.

#include "RenderCommand.h"

#include "support/GameData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <webp/demux.h>

#include <memory>
#include <sstream>

namespace vendrimoor::test {
namespace {

namespace fs = std::filesystem;

TEST(Turntable, ABrowserShowsTheAnimationOfEveryFrame) {
  ASSERT_TRUE(fs::exists("/usr/bin/chromium")) << "Debian's chromium is installed by scripts/setup";
  TempDir dir;
  const fs::path webp = dir / "beret.webp";
  std::ostringstream out, err;
  ASSERT_EQ(RunRenderCommand({"--turntable", "8", "--size", "96x96", OpenArenaData.string(), "beret",
                              "default", webp.string()},
                             out, err),
            RenderOk)
      << err.str();

  // Every step round the model is a frame of its own.
  const std::string bytes = FileBytes(webp);
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
  const std::unique_ptr<WebPAnimDecoder, decltype(&WebPAnimDecoderDelete)> decoder(
      WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
  ASSERT_TRUE(decoder);
  WebPAnimInfo info;
  ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder.get(), &info));
  EXPECT_EQ(info.frame_count, 8u);

  // The page names the picture's size in its title once the browser has loaded it.
  PutFile(dir / "page.html",
          "<html><head><title>none</title></head><body><img src=\"beret.webp\" "
          "onload=\"document.title='loaded '+this.naturalWidth+'x'+this.naturalHeight\" "
          "onerror=\"document.title='error'\"></body></html>");
  QProcess browser;
  browser.start(QStringLiteral("/usr/bin/chromium"),
                {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                 QStringLiteral("--dump-dom"), QString::fromStdString("file://" + (dir / "page.html").string())});
  ASSERT_TRUE(browser.waitForStarted(10000));
  ASSERT_TRUE(browser.waitForFinished(60000));
  const std::string dom = browser.readAllStandardOutput().toStdString();
  EXPECT_NE(dom.find("<title>loaded 96x96</title>"), std::string::npos) << dom;
}

} // namespace
} // namespace vendrimoor::test
