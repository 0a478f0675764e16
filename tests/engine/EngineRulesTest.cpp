// The engine's rules the view, the render tool and the check share: pictures loaded as the
// engine loads them (pixels and verdict from one step), the order of shader scripts, skin
// files and skin lines, stage settings.

#include "engine/GameFiles.h"
#include "engine/ImageLoad.h"
#include "engine/PlayerFiles.h"
#include "engine/ShaderScripts.h"
#include "engine/Skin.h"

#include "TestPictures.h"
#include "support/TempDir.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;

constexpr test::Rgb Red{255, 0, 0};
constexpr test::Rgb Blue{0, 0, 255};

void Put16(std::string& bytes, std::size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

// A 24-bit TGA painted red in its top half and blue in its bottom half, as an editor shows
// it; its rows stored bottom row first, or top row first with the header saying so.
std::string TwoColourTga(int side, bool topDown, int type = 2) {
  std::string bytes(18, '\0');
  bytes[2] = static_cast<char>(type);
  Put16(bytes, 12, unsigned(side));
  Put16(bytes, 14, unsigned(side));
  bytes[16] = 24;
  bytes[17] = topDown ? 0x20 : 0;
  for (int stored = 0; stored < side; ++stored) {
    const int row = topDown ? stored : side - 1 - stored; // from the top
    const test::Rgb c = row < side / 2 ? Red : Blue;
    for (int x = 0; x < side; ++x) {
      bytes += {static_cast<char>(c.B), static_cast<char>(c.G), static_cast<char>(c.R)};
    }
  }
  return bytes;
}

// The colour of the engine's picture at its top row and at its bottom row, middle column.
std::pair<std::uint32_t, std::uint32_t> TopAndBottom(const EnginePicture& p) {
  const auto at = [&](int row) {
    const std::size_t i = (std::size_t(row) * std::size_t(p.Width) + std::size_t(p.Width / 2)) * 4;
    return std::uint32_t(p.Rgba[i]) << 16 | std::uint32_t(p.Rgba[i + 1]) << 8 | p.Rgba[i + 2];
  };
  return {at(0), at(p.Height - 1)};
}

TEST(EngineImages, PixelsAreTheOnesTheGameDraws) {
  // An upright TGA comes out top row first; one marked top-down comes out upside down,
  // because the engine ignores the mark.
  const LoadedImage upright = LoadImage("a.tga", TwoColourTga(8, false));
  ASSERT_EQ(upright.Judged.Load, ImageLoad::Loads);
  EXPECT_EQ(TopAndBottom(upright.Picture), std::make_pair(0xFF0000u, 0x0000FFu));
  const LoadedImage topDown = LoadImage("a.tga", TwoColourTga(8, true));
  ASSERT_EQ(topDown.Judged.Load, ImageLoad::Loads);
  EXPECT_TRUE(topDown.Judged.TopDown);
  EXPECT_EQ(TopAndBottom(topDown.Picture), std::make_pair(0x0000FFu, 0xFF0000u));

  // A type 3 ("grey") TGA of 24 bits is read as colour.
  const LoadedImage grey24 = LoadImage("a.tga", TwoColourTga(8, false, 3));
  ASSERT_EQ(grey24.Judged.Load, ImageLoad::Loads);
  EXPECT_EQ(TopAndBottom(grey24.Picture), std::make_pair(0xFF0000u, 0x0000FFu));

  // A JPEG saved as .tga goes to the TGA loader, which stops the game: no picture.
  const LoadedImage jpegAsTga = LoadImage("a.tga", test::JpegBytes(16, 16, Red));
  EXPECT_EQ(jpegAsTga.Judged.Load, ImageLoad::Drops);
  EXPECT_TRUE(jpegAsTga.Picture.empty());

  // A JPEG cut short loads, the rest filled in by the decoder.
  std::string jpeg = test::JpegBytes(256, 256, Red);
  jpeg.resize(jpeg.size() - 40);
  const LoadedImage cut = LoadImage("a.jpg", jpeg);
  ASSERT_EQ(cut.Judged.Load, ImageLoad::Loads);
  EXPECT_TRUE(cut.Judged.EndsEarly);
  EXPECT_EQ(cut.Picture.Width, 256);
  EXPECT_EQ(cut.Picture.Rgba.size(), std::size_t(256) * 256 * 4);

  // PNG is decoded in full.
  const LoadedImage png = LoadImage("a.PNG", test::PngBytes(4, 2, Blue));
  ASSERT_EQ(png.Judged.Load, ImageLoad::Loads);
  EXPECT_EQ(TopAndBottom(png.Picture), std::make_pair(0x0000FFu, 0x0000FFu));
}

TEST(EngineImages, UploadRoundsSidesDownToPowersOfTwo) {
  EnginePicture picture{100, 60, std::vector<std::uint8_t>(100 * 60 * 4, 200)};
  const EnginePicture uploaded = UploadedPicture(picture);
  EXPECT_EQ(uploaded.Width, 64);
  EXPECT_EQ(uploaded.Height, 32);
  EXPECT_EQ(uploaded.Rgba.size(), std::size_t(64) * 32 * 4);
  EXPECT_EQ(uploaded.Rgba[0], 200);
  const EnginePicture square{4, 4, std::vector<std::uint8_t>(64, 1)};
  EXPECT_EQ(UploadedPicture(square).Rgba, square.Rgba);
}

// The smaller mipmap levels, as the engine makes them: plain 2x2 averages, rounded down,
// and pairs along a picture one pixel wide or high; every level down to 1x1.
TEST(EngineRules, MipmapLevelsAverageAsTheEngineDoes) {
  // 2x2 with distinct channels per pixel: (10+20+30+41)/4 = 25.25 -> 25.
  const EnginePicture square{2, 2, {10, 0, 255, 255, 20, 1, 255, 0, //
                                    30, 2, 0, 255, 41, 3, 0, 0}};
  const EnginePicture one = HalvedPicture(square);
  EXPECT_EQ(one.Width, 1);
  EXPECT_EQ(one.Height, 1);
  EXPECT_EQ(one.Rgba, (std::vector<std::uint8_t>{25, 1, 127, 127}));
  EXPECT_EQ(HalvedPicture(one).Rgba, one.Rgba);
  // 4x1 and 1x4 lines: (0+255)/2 = 127 and (100+101)/2 = 100.
  const std::vector<std::uint8_t> line{0, 0, 0, 0, 255, 255, 255, 255, 100, 100, 100, 100,
                                       101, 101, 101, 101};
  for (const auto& [width, height] : {std::pair{4, 1}, std::pair{1, 4}}) {
    const EnginePicture halved = HalvedPicture(EnginePicture{width, height, line});
    EXPECT_EQ(halved.Width * halved.Height, 2);
    EXPECT_EQ(halved.Rgba, (std::vector<std::uint8_t>{127, 127, 127, 127, 100, 100, 100, 100}));
  }
  // A 64x8 picture goes through 64x8, 32x4, 16x2, 8x1, 4x1, 2x1, 1x1.
  EnginePicture level{64, 8, std::vector<std::uint8_t>(64 * 8 * 4, 7)};
  int levels = 1;
  while (level.Width > 1 || level.Height > 1) {
    level = HalvedPicture(level);
    ASSERT_EQ(level.Rgba.size(), std::size_t(level.Width) * std::size_t(level.Height) * 4);
    ++levels;
  }
  EXPECT_EQ(levels, 7);
  EXPECT_EQ(level.Rgba, (std::vector<std::uint8_t>{7, 7, 7, 7}));
}

// A BMP of 4 x 2 pixels (rows of 12 bytes, no padding needed) with the given header fields.
std::string Bmp(unsigned bits = 24, std::uint32_t compression = 0, int sizeChange = 0) {
  std::string bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 10, 54);
  Put32(bytes, 14, 40);
  Put32(bytes, 18, 4);
  Put32(bytes, 22, 2);
  Put16(bytes, 26, 1);
  Put16(bytes, 28, bits);
  Put32(bytes, 30, compression);
  bytes += std::string(4 * 2 * std::max(bits, 8u) / 8, '\x40');
  Put32(bytes, 2, std::uint32_t(int(bytes.size()) + sizeChange));
  return bytes;
}

// A PCX header (and data) with the given size and planes.
std::string Pcx(int width, int height, int planes) {
  std::string bytes(128, '\0');
  bytes[0] = 0x0A;
  bytes[1] = 5;
  bytes[2] = 1;
  bytes[3] = 8;
  Put16(bytes, 8, unsigned(width - 1));
  Put16(bytes, 10, unsigned(height - 1));
  bytes[65] = static_cast<char>(planes);
  bytes += std::string(std::size_t(width) * std::size_t(height), '\x01');
  bytes += '\x0C' + std::string(768, '\x80');
  return bytes;
}

struct LoaderCase {
  const char* Name;
  const char* File;
  std::string Bytes;
  ImageLoad Load;
  const char* Reason;
};

TEST(EngineImages, BmpAndPcxAreJudgedAsTheirLoadersReadThem) {
  const LoaderCase cases[] = {
      {"plain BMP", "a.bmp", Bmp(), ImageLoad::Loads, ""},
      {"32-bit BMP", "a.bmp", Bmp(32), ImageLoad::Loads, ""},
      {"BI_BITFIELDS", "a.bmp", Bmp(32, 3), ImageLoad::Drops, "only uncompressed"},
      {"run-length BMP", "a.bmp", Bmp(24, 1), ImageLoad::Drops, "only uncompressed"},
      {"4-bit BMP", "a.bmp", Bmp(4), ImageLoad::Drops, "4-bit"},
      {"size field differs", "a.bmp", Bmp(24, 0, 2), ImageLoad::Drops, "does not match file size"},
      {"shorter than the header", "a.bmp", Bmp().substr(0, 40), ImageLoad::Drops, "header too short"},
      {"PCX", "a.pcx", Pcx(16, 8, 1), ImageLoad::Loads, ""},
      {"PCX 1024 wide", "a.pcx", Pcx(1024, 2, 1), ImageLoad::Skipped, "unsupported"},
      {"PCX of two planes", "a.pcx", Pcx(16, 8, 2), ImageLoad::Skipped, "unsupported"},
  };
  for (const LoaderCase& c : cases) {
    const LoadedImage image = LoadImage(c.File, c.Bytes);
    EXPECT_EQ(image.Judged.Load, c.Load) << c.Name << ": " << image.Judged.Reason;
    EXPECT_NE(image.Judged.Reason.find(c.Reason), std::string::npos) << c.Name << ": " << image.Judged.Reason;
    EXPECT_EQ(image.Picture.empty(), c.Load != ImageLoad::Loads) << c.Name;
  }
}

TEST(ShaderStages, RgbGenClampMapAndUnknownCull) {
  ShaderIndex index;
  index.add("scripts/a.shader", R"(
    lit { cull none cull sideways { map a.tga rgbGen lightingDiffuse } }
    plain { { clampMap b.tga } }
  )");
  const ShaderDefinition* lit = index.find("lit");
  ASSERT_NE(lit, nullptr);
  EXPECT_TRUE(lit->FirstStageLit);
  EXPECT_FALSE(lit->FirstStageClamped);
  EXPECT_EQ(lit->Cull, CullMode::None) << "an unknown cull value keeps the earlier one";
  const ShaderDefinition* plain = index.find("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->FirstStageLit) << "a stage without rgbGen is drawn unlit";
  EXPECT_TRUE(plain->FirstStageClamped);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteArchive(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(path.parent_path());
  int code = 0;
  zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(zip, nullptr);
  std::vector<std::string> keep;
  keep.reserve(entries.size()); // the archive reads the buffers when it is closed
  for (const auto& [name, bytes] : entries) {
    keep.push_back(bytes);
    zip_source_t* source = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
    zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

TEST(ShaderScriptOrder, TheGameListsLooseScriptsFirstAndJoinsInReverse) {
  test::TempDir dir;
  const fs::path game = dir.path() / "baseq3";
  WriteArchive(game / "pak0.pk3", {{"scripts/models.shader", "m { { map game.tga } }"},
                                   {"scripts/zz.shader", "z { { map z.tga } }"}});
  WriteFile(game / "scripts" / "mine.shader", "m { { map mine.tga } }");
  GameFiles files(GameLocation{game, {}});
  const std::vector<std::string> listed = files.listInEngineOrder("scripts", ".shader");
  ASSERT_EQ(listed, (std::vector<std::string>{"scripts/mine.shader", "scripts/models.shader",
                                              "scripts/zz.shader"}));
  ShaderIndex index;
  for (const auto& path : listed) {
    index.add(path, *files.readFile(path));
  }
  // The loose script does not replace the archive's definition...
  EXPECT_EQ(index.find("m")->FirstImage, "game.tga");
  EXPECT_EQ(index.findAll("m").size(), 2u);

  // ...unless it has the archive script's name, which it then hides whole.
  WriteFile(game / "scripts" / "models.shader", "m { { map mine.tga } }");
  GameFiles again(GameLocation{game, {}});
  const auto relisted = again.listInEngineOrder("scripts", ".shader");
  EXPECT_EQ(std::count(relisted.begin(), relisted.end(), "scripts/models.shader"), 1);
  ShaderIndex replaced;
  for (const auto& path : relisted) {
    replaced.add(path, *again.readFile(path));
  }
  EXPECT_EQ(replaced.find("m")->FirstImage, "mine.tga");
}

// The files each part and the icon come from in each mode, as the client was measured to
// take them (tests/check/ClientTeamTest.cpp).
TEST(SkinFiles, EachModeTakesItsFilesInTheGamesOrder) {
  std::map<std::string, std::string> files{
      {"models/players/m/upper_s.skin", "u_torso,plain.tga\n"},
      {"models/players/m/upper_s_default.skin", "u_torso,default.tga\n"},
      {"models/players/m/upper_s_red.skin", "u_torso,red.tga\n"},
      {"models/players/m/upper_blue.skin", "u_torso,model-blue.tga\n"},
      {"models/players/m/lower_s.skin", "l_legs,plain.tga\n"},
      {"models/players/m/head_s.skin", "h_head,plain.tga\n"},
      {"models/players/m/head_s_red.skin", "h_head,never.tga\n"},
      {"models/players/m/s/head_red.skin", "h_head,red.tga\n"},
      {"models/players/m/head_blue.skin", "h_head,model-blue.tga\n"},
      {"models/players/m/icon_s.tga", ""},
      {"models/players/m/s/icon_red.tga", ""}};
  const ReadGameFile read = [&](const std::string& path) -> std::optional<std::string> {
    const auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  const auto image = [&](PlayerPart part, GameTeam team) -> std::string {
    const auto skin = LoadPartSkin(read, "m", part, "s", team);
    return skin ? skin->Surfaces.at(0).Shader : "none";
  };
  const auto icon = [&](GameTeam team) -> std::string {
    for (const auto& path : IconCandidates("m", "s", team)) {
      if (files.count(path)) {
        return path;
      }
    }
    return "none";
  };
  struct Row {
    GameTeam Team;
    std::string Upper, Lower, Head, Icon;
  };
  for (const Row& row : {Row{{}, "default.tga", "plain.tga", "plain.tga", "models/players/m/icon_s.tga"},
                         Row{Team::Red, "red.tga", "none", "red.tga", "models/players/m/s/icon_red.tga"},
                         Row{Team::Blue, "model-blue.tga", "none", "model-blue.tga", "none"}}) {
    const std::string mode = row.Team ? std::string(TeamName(*row.Team)) : "free for all";
    EXPECT_EQ(image(PlayerPart::Torso, row.Team), row.Upper) << mode;
    EXPECT_EQ(image(PlayerPart::Legs, row.Team), row.Lower) << mode;
    EXPECT_EQ(image(PlayerPart::Head, row.Team), row.Head) << mode;
    EXPECT_EQ(icon(row.Team), row.Icon) << mode;
  }
}

TEST(SkinLines, QuotedNamesAreTakenWholeAndLinesKnown) {
  const Skin skin = ParseSkin("h_head,\"models/players/m/my head.tga\"\nu_torso, a b.tga\nl_legs,\nl_foot,x.tga\n");
  ASSERT_GE(skin.Surfaces.size(), 3u);
  EXPECT_EQ(skin.Surfaces[0].Shader, "models/players/m/my head.tga");
  EXPECT_EQ(skin.Surfaces[1].Shader, "a");
  EXPECT_EQ(skin.Surfaces[2].Surface, "b.tga");    // the rest of the cut name
  EXPECT_EQ(skin.Surfaces[2].Line, 2);
  EXPECT_EQ(skin.Surfaces[2].Shader, "l_legs");    // took the next line's first word
  EXPECT_EQ(skin.Surfaces[2].ShaderLine, 3);
}

} // namespace
} // namespace vendrimoor
