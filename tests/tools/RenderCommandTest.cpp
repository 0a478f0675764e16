#include "RenderCommand.h"
#include "support/TempDir.h"
#include "support/TestPlayer.h"

#include "support/GermanLocale.h"

#include <gtest/gtest.h>

#include <QImage>

#include <clocale>
#include <sstream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace test;

class RenderCommandTest : public testing::Test {
protected:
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
  const QRgb middle = picture.pixel(20, 15);
  EXPECT_EQ(qAlpha(middle), 255);
  EXPECT_GT(qRed(middle), 100);
  EXPECT_EQ(qGreen(middle), 0);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "transparent round the model";
}

TEST_F(RenderCommandTest, ExitStatusesSayWhatWentWrong) {
  const std::string dir = game.path().string();
  const std::string png = (game / "x.png").string();
  PutFile(game / "models/players/broken/lower.md3", "IDP3 cut short");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--help"}, RenderOk, "usage: vendrimoor-render"},
      {{dir, "cube", "red"}, RenderUsage, "GAMEDIR, MODEL, SKIN and OUT.png are needed"},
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
  for (const char* part : {"lower", "upper", "head"}) {
    PutFile(game / "models/players/broken" / (std::string(part) + "_red.skin"), "");
  }
  EXPECT_EQ(Run({dir, "broken", "red", png}), RenderUnreadable);
  EXPECT_NE(err.str().find("models/players/broken/lower.md3: the file has 14 bytes"),
            std::string::npos)
      << err.str();
  EXPECT_FALSE(fs::exists(png));
}

// Qt sets the C library's locale from the user's; a German one writes 22,5 for 22.5.
TEST_F(RenderCommandTest, NumbersReadTheSameUnderAGermanLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!UseGermanLocale()) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is neither installed nor can be made (Debian's locales)";
  }
  struct Restore {
    const std::string& locale;
    ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
  } restore{before};
  EXPECT_EQ(Run({"--angle", "22.5", game.path().string(), "cube", "blue",
                 (game / "x.png").string()}),
            RenderUnreadable)
      << err.str();
  EXPECT_EQ(Run({"--angle", "22,5", game.path().string(), "cube", "blue",
                 (game / "x.png").string()}),
            RenderUsage);
}

} // namespace
} // namespace vendrimoor
