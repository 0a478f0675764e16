/*
 * Checks how paint helpers write files: icons go out as uncompressed 32-bit TGA that DecodePicture
 * reads back, and a read-only icon is left as it was. DrawPaintTemplate draws each surface's
 * triangle edges at a given size in texture space. The ExportTemplates fixture loads a cube player
 * scene from an in-memory map of game files whose legs skin names one picture;
 * ExportPaintTemplates then writes one PNG per skin picture into the cube's folder under a scratch
 * game directory, never replacing what is there and never writing outside it.
 */
#include "platform/FileError.h"
#include "platform/PictureDecoder.h"
#include "paint/PaintFiles.h"
#include "support/Faults.h"
#include "support/TempDir.h"
#include "support/TestPlayer.h"

#include <gtest/gtest.h>

#include <map>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using namespace test;

TEST(Icon, IsAnUncompressed32BitTgaTheDecoderReadsBack) {
  // The byte count below implies IconSide is 64, which setting a pixel at row 63 also needs.
  QImage icon(IconSide, IconSide, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  icon.setPixel(0, 0, 0xFF112233);   // top left
  icon.setPixel(0, 63, 0x80445566);  // bottom left, half transparent
  const std::string bytes = EncodeTga32(icon);
  // An 18-byte header, then four bytes for each of the 64 by 64 pixels with no compression.
  ASSERT_EQ(bytes.size(), 18u + 64 * 64 * 4);
  EXPECT_EQ(bytes.substr(0, 18), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x40\0\x40\0\x20\x08", 18));
  // The bottom row comes first, blue, green, red, alpha.
  EXPECT_EQ(bytes.substr(18, 4), "\x66\x55\x44\x80");
  // The round trip closes the loop: decoding must give back every pixel, alpha included, once both
  // sides share one format.
  const Picture back = DecodePicture(bytes);
  ASSERT_TRUE(back.ok()) << back.Error;
  EXPECT_EQ(back.Image.convertToFormat(QImage::Format_ARGB32), icon);
}

TEST(Icon, AReadOnlyIconIsRefusedAndKept) {
  TempDir dir;
  const fs::path path = dir / "icon_rust.tga";
  PutFile(path, "old");
  // With only owner read left, WriteIcon must throw FileError and the old bytes must survive.
  fs::permissions(path, fs::perms::owner_read);
  QImage icon(IconSide, IconSide, QImage::Format_ARGB32);
  EXPECT_THROW(WriteIcon(path, icon), FileError);
  EXPECT_EQ(FileBytes(path), "old");
}

TEST(PaintTemplate, DrawsEachTrianglesEdgesInTextureSpace) {
  TestSurface square = Square(8);
  TestModel model;
  model.Surfaces = {square};
  const Md3Model md3 = ReadMd3(BuildMd3(model), "m.md3");
  // A 16 by 8 picture from a square surface; line tests only for full opacity.
  const QImage picture = DrawPaintTemplate(QSize(16, 8), {&md3.Surfaces[0]});
  const auto line = [&](int x, int y) { return qAlpha(picture.pixel(x, y)) == 255; };
  for (int x = 0; x < 16; ++x) {
    EXPECT_TRUE(line(x, 0) && line(x, 7)) << "top and bottom edges at " << x;
  }
  for (int y = 0; y < 8; ++y) {
    EXPECT_TRUE(line(0, y) && line(15, y)) << "left and right edges at " << y;
    // The diagonal crosses 16 columns in 8 rows, two columns a row, so at row y it lands on column
    // 2y or 2y+1; at row 3, on 6 or 7.
    EXPECT_TRUE(line(2 * y, y) || line(2 * y + 1, y)) << "the diagonal at " << y;
  }
  // Both points lie off the diagonal, which runs through column 4 or 5 at row 2 and 10 or 11 at
  // row 5.
  EXPECT_FALSE(line(12, 2)) << "above the diagonal is empty";
  EXPECT_FALSE(line(3, 5)) << "below the diagonal is empty";
  EXPECT_EQ(picture.pixel(0, 0), 0xFF000000u);
}

class ExportTemplates : public testing::Test {
protected:
  void SetUp() override {
    AddSquarePlayer(files, "cube");
    // No skin names other.tga, so the single template expected below shows an unreferenced picture
    // gets none.
    files["models/players/cube/paint.tga"] = SolidTga(32, 0xFFFF0000);
    files["models/players/cube/other.tga"] = SolidTga(8, 0xFF00FF00);
    // Answers from the map and gives nullopt for any path not in it, as for a missing game file.
    const ReadGameFile read = [this](const std::string& path) -> std::optional<std::string> {
      const auto found = files.find(path);
      return found == files.end() ? std::nullopt : std::optional(found->second);
    };
    // Only the legs skin names a picture; the head and upper parts have empty skins.
    PartSkins skins{ParseSkin("l_legs,models/players/cube/paint.tga"), ParseSkin(""),
                    ParseSkin("")};
    scene = LoadPlayerScene(read, ShaderIndex(), "cube", skins);
  }

  GameFileMap files;
  PlayerScene scene;
  TempDir game;
};

TEST_F(ExportTemplates, WritesOnePngBesideEachImageAtTheImagesSize) {
  const auto written = ExportPaintTemplates(scene, game.path());
  ASSERT_EQ(written.size(), 1u);
  // The template sits beside its image, named after the image's stem, and takes the image's 32 by
  // 32 size rather than other.tga's 8.
  const fs::path expected = game / "models/players/cube/paint_template.png";
  EXPECT_EQ(written[0].File, expected);
  EXPECT_EQ(written[0].Image, "models/players/cube/paint.tga");
  QImage png(QString::fromStdString(expected.string()));
  EXPECT_EQ(png.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(png.pixel(0, 0)), 255);
}

TEST_F(ExportTemplates, NeverReplacesAnotherPictureOfTheSameName) {
  const fs::path painted = game / "models/players/cube/paint_template.png";
  PutFile(painted, "the painter's own work");
  auto written = ExportPaintTemplates(scene, game.path());
  ASSERT_EQ(written.size(), 1u);
  // An unrelated file at the name pushes the template to the -2 suffix.
  EXPECT_EQ(written[0].File, game / "models/players/cube/paint_template-2.png");
  EXPECT_EQ(FileBytes(painted), "the painter's own work");
  // The same template again changes nothing and adds no file.
  written = ExportPaintTemplates(scene, game.path());
  // A second export finds its own identical picture at -2 and marks it Unchanged instead of moving
  // on to -3.
  EXPECT_TRUE(written[0].Unchanged);
  EXPECT_EQ(written[0].File, game / "models/players/cube/paint_template-2.png");
  EXPECT_FALSE(fs::exists(game / "models/players/cube/paint_template-3.png"));
}

// Whatever lies at a template's names before the export stays as it was: the template
// takes the first name where nothing is, or counts as unchanged at a name that holds the
// same picture. A link that leads nowhere is something too: nothing is made where it leads.
TEST_F(ExportTemplates, NeverReplacesWhatIsThereAndTakesTheFirstFreeName) {
  std::string same;
  {
    TempDir scratch;
    ExportPaintTemplates(scene, scratch.path());
    same = FileBytes(scratch / "models/players/cube/paint_template.png");
  }
  const std::string Link = "<a link that leads nowhere>";
  struct Case {
    const char* name;
    std::map<std::string, std::string> there; // file name: bytes, or Link
    std::string expected;
    bool unchanged;
  };
  const Case cases[] = {
    {"no file", {}, "paint_template.png", false},
    {"the same picture", {{"paint_template.png", same}}, "paint_template.png", true},
    {"another picture", {{"paint_template.png", "mine"}}, "paint_template-2.png", false},
    {"another picture at -2 too",
     {{"paint_template.png", "mine"}, {"paint_template-2.png", "mine too"}},
     "paint_template-3.png", false},
    {"the same picture at -2", {{"paint_template.png", "mine"}, {"paint_template-2.png", same}},
     "paint_template-2.png", true},
    {"a link that leads nowhere", {{"paint_template.png", Link}}, "paint_template-2.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path cube = dir / "models/players/cube";
    fs::create_directories(cube);
    for (const auto& [name, bytes] : c.there) {
      if (bytes == Link) {
        // The target is relative, so the dangling link points at nowhere.png in the cube folder
        // itself.
        fs::create_symlink("nowhere.png", cube / name);
      } else {
        PutFile(cube / name, bytes);
      }
    }
    const auto written = ExportPaintTemplates(scene, dir.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].File, cube / c.expected);
    EXPECT_EQ(written[0].Unchanged, c.unchanged);
    EXPECT_EQ(FileBytes(cube / c.expected), same);
    for (const auto& [name, bytes] : c.there) {
      if (bytes == Link) {
        EXPECT_TRUE(fs::is_symlink(cube / name));
        // The dangling link is neither replaced nor followed: no file appears at its target.
        EXPECT_FALSE(fs::exists(cube / "nowhere.png"));
      } else {
        EXPECT_EQ(FileBytes(cube / name), bytes) << name;
      }
    }
    // Nothing else: no file written aside is left behind.
    auto names = c.there;
    // Indexing adds the expected name when absent; the map keeps names sorted, so the listing is
    // every name that should be in the folder and no other.
    names[c.expected];
    std::string listing;
    for (const auto& entry : names) {
      listing += (listing.empty() ? "" : " ") + entry.first;
    }
    EXPECT_EQ(Listing(cube), listing);
  }
}

// A skin may take a picture of another model's directory; the painter works in the model's
// own, so the template goes there and the other model's directory is left alone.
TEST_F(ExportTemplates, APictureOfAnotherModelsDirectoryGetsItsTemplateInTheModelsOwn) {
  files["models/players/other/borrowed.tga"] = SolidTga(16, 0xFF0000FF);
  const ReadGameFile read = [this](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  };
  PartSkins skins{ParseSkin("l_legs,models/players/other/borrowed.tga"), ParseSkin(""),
                  ParseSkin("")};
  scene = LoadPlayerScene(read, ShaderIndex(), "cube", skins);
  const auto written = ExportPaintTemplates(scene, game.path());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].Image, "models/players/other/borrowed.tga");
  // The template goes into the cube folder under the borrowed image's stem, at that image's 16 by
  // 16 size.
  EXPECT_EQ(written[0].File, game / "models/players/cube/borrowed_template.png");
  EXPECT_EQ(QImage(QString::fromStdString(written[0].File.string())).size(), QSize(16, 16));
  // The other model's folder exists only in the in-memory files, so it must not appear on disk.
  EXPECT_FALSE(fs::exists(game / "models/players/other"));
}

TEST_F(ExportTemplates, AnImagePathLeavingTheGameDirectoryGetsNoTemplate) {
  // A game path climbing out of the game directory yields no template, and nothing is created
  // beside the scratch folder.
  scene.Images[0].GamePath = "../outside/paint.tga";
  EXPECT_TRUE(ExportPaintTemplates(scene, game.path()).empty());
  EXPECT_FALSE(fs::exists(game.path().parent_path() / "outside"));
}

} // namespace
} // namespace vendrimoor
