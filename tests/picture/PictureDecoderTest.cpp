#include "platform/PictureDecoder.h"
#include "support/TempDir.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vendrimoor {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::PutFile;
using test::TempDir;

constexpr int Width = 7;
constexpr int Height = 5;

// Runs ImageMagick's convert in dir; the pictures are made fresh for every test.
void Convert(const TempDir& dir, const std::string& arguments) {
  const std::string command =
      "cd '" + dir.path().string() + "' && /usr/bin/convert " + arguments + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// RGBA source pixels: every row starts with a run of four equal pixels, so that run-length
// encoding makes run packets as well as raw ones; alpha varies across the picture.
std::string SourcePixels() {
  std::string bytes;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const int v = x < 4 ? 0 : x;
      bytes += static_cast<char>(40 * y + 10 * v);
      bytes += static_cast<char>(255 - 30 * y);
      bytes += static_cast<char>(17 * v + 3 * y);
      bytes += static_cast<char>(x < 4 ? 255 : 60 + 30 * y);
    }
  }
  return bytes;
}

std::string WithoutAlpha(const std::string& rgba) {
  std::string rgb;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgb += rgba.substr(i, 3);
  }
  return rgb;
}

// The picture's pixels as RGBA or RGB bytes, top row first.
std::string PixelBytes(const QImage& image, bool alpha) {
  std::string bytes;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      bytes += static_cast<char>(c.red());
      bytes += static_cast<char>(c.green());
      bytes += static_cast<char>(c.blue());
      if (alpha) {
        bytes += static_cast<char>(c.alpha());
      }
    }
  }
  return bytes;
}

// ImageMagick 6 writes the rows top first whatever origin the header declares, so the
// bottom-left cases flip the picture first: the file then holds it as its header says.
struct TgaCase {
  const char* name;
  const char* options;
  bool alpha;
  int imageType;      // 2 raw, 10 run-length encoded
  bool topLeftOrigin; // descriptor bit 5

  friend void PrintTo(const TgaCase& c, std::ostream* out) { *out << c.name; }
};

class TgaDecoding : public testing::TestWithParam<TgaCase> {};

TEST_P(TgaDecoding, givesTheSourcePixelsExactly) {
  const TgaCase& c = GetParam();
  TempDir dir;
  const std::string source = SourcePixels();
  PutFile(dir / "src.rgba", source);
  PutFile(dir / "src.rgb", WithoutAlpha(source));
  const std::string input = c.alpha ? "rgba:src.rgba" : "rgb:src.rgb";
  Convert(dir, "-size 7x5 -depth 8 " + input + " " + c.options + " out.tga");

  // The file is of the kind the case names.
  const std::string file = FileBytes(dir / "out.tga");
  ASSERT_GT(file.size(), 18u);
  EXPECT_EQ(file[2], c.imageType);
  EXPECT_EQ(static_cast<unsigned char>(file[16]), c.alpha ? 32 : 24);
  EXPECT_EQ((file[17] & 0x20) != 0, c.topLeftOrigin);

  const Picture picture = LoadPicture(dir / "out.tga");
  ASSERT_TRUE(picture.ok()) << picture.Error;
  ASSERT_EQ(picture.Image.size(), QSize(Width, Height));
  EXPECT_EQ(picture.Image.hasAlphaChannel(), c.alpha);
  EXPECT_EQ(PixelBytes(picture.Image, c.alpha), c.alpha ? source : WithoutAlpha(source));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, TgaDecoding,
    testing::Values(TgaCase{"raw24", "-flip -compress None", false, 2, false},
                    TgaCase{"raw24TopLeft", "-compress None -orient TopLeft", false, 2, true},
                    TgaCase{"rle24", "-flip -compress RLE", false, 10, false},
                    TgaCase{"rle24TopLeft", "-compress RLE -orient TopLeft", false, 10, true},
                    TgaCase{"raw32", "-flip -compress None", true, 2, false},
                    TgaCase{"raw32TopLeft", "-compress None -orient TopLeft", true, 2, true},
                    TgaCase{"rle32", "-flip -compress RLE", true, 10, false},
                    TgaCase{"rle32TopLeft", "-compress RLE -orient TopLeft", true, 10, true}),
    [](const testing::TestParamInfo<TgaCase>& param) { return std::string(param.param.name); });

struct JpegCase {
  const char* name;
  const char* options;
  unsigned char frameMarker; // 0xC0 baseline, 0xC2 progressive

  friend void PrintTo(const JpegCase& c, std::ostream* out) { *out << c.name; }
};

class JpegDecoding : public testing::TestWithParam<JpegCase> {};

bool HasMarker(const std::string& file, unsigned char marker) {
  for (std::size_t i = 0; i + 1 < file.size(); ++i) {
    if (static_cast<unsigned char>(file[i]) == 0xFF &&
        static_cast<unsigned char>(file[i + 1]) == marker) {
      return true;
    }
  }
  return false;
}

TEST_P(JpegDecoding, givesThePixelsConvertReports) {
  const JpegCase& c = GetParam();
  TempDir dir;
  PutFile(dir / "src.rgb", WithoutAlpha(SourcePixels()));
  // Full chroma resolution, so decoders do not differ in how they upsample.
  Convert(dir, std::string("-size 7x5 -depth 8 rgb:src.rgb -sampling-factor 1x1 -quality 90 ") +
                   c.options + " out.jpg");
  Convert(dir, "out.jpg -depth 8 rgb:expected.rgb");
  ASSERT_TRUE(HasMarker(FileBytes(dir / "out.jpg"), c.frameMarker));

  const Picture picture = LoadPicture(dir / "out.jpg");
  ASSERT_TRUE(picture.ok()) << picture.Error;
  ASSERT_EQ(picture.Image.size(), QSize(Width, Height));
  const std::string expected = FileBytes(dir / "expected.rgb");
  const std::string actual = PixelBytes(picture.Image, false);
  ASSERT_EQ(actual.size(), expected.size());
  // Two conforming decoders may round the inverse transform differently by one step.
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const int difference = static_cast<unsigned char>(actual[i]) -
                           static_cast<unsigned char>(expected[i]);
    EXPECT_LE(std::abs(difference), 1) << "byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, JpegDecoding,
    testing::Values(JpegCase{"baseline", "", 0xC0},
                    JpegCase{"progressive", "-interlace Plane", 0xC2}),
    [](const testing::TestParamInfo<JpegCase>& param) { return std::string(param.param.name); });

// The cut-off files: each would decode into a picture with a blank end if read blindly.
TEST(PictureDecoder, refusesTruncatedFilesOfEveryKind) {
  TempDir dir;
  PutFile(dir / "src.rgba", SourcePixels());
  Convert(dir, "-size 7x5 -depth 8 rgba:src.rgba -compress None raw.tga");
  Convert(dir, "-size 7x5 -depth 8 rgba:src.rgba -compress RLE rle.tga");
  Convert(dir, "-size 7x5 -depth 8 rgba:src.rgba -alpha off -quality 90 base.jpg");
  Convert(dir, "-size 7x5 -depth 8 rgba:src.rgba -alpha off -interlace Plane prog.jpg");
  for (const char* name : {"raw.tga", "rle.tga", "base.jpg", "prog.jpg"}) {
    const std::string whole = FileBytes(dir / name);
    ASSERT_TRUE(DecodePicture(whole).ok()) << name;
    for (const std::size_t cut : {whole.size() - 1, whole.size() / 2, std::size_t{20}}) {
      const Picture picture = DecodePicture(std::string_view(whole).substr(0, cut));
      EXPECT_FALSE(picture.ok()) << name << " cut at " << cut;
      EXPECT_TRUE(picture.Image.isNull());
    }
  }
}

TEST(PictureDecoder, readsGreyTgaAsTheGameDoes) {
  TempDir dir;
  std::string grey;
  for (int i = 0; i < Width * Height; ++i) {
    grey += static_cast<char>(i * 7);
  }
  PutFile(dir / "src.gray", grey);
  Convert(dir, "-size 7x5 -depth 8 gray:src.gray -flip -compress None out.tga");
  ASSERT_EQ(FileBytes(dir / "out.tga")[2], 3);

  const Picture picture = LoadPicture(dir / "out.tga");
  ASSERT_TRUE(picture.ok()) << picture.Error;
  ASSERT_EQ(picture.Image.size(), QSize(Width, Height));
  std::string rgb;
  for (const char g : grey) {
    rgb += std::string(3, g);
  }
  EXPECT_EQ(PixelBytes(picture.Image, false), rgb);
}

// A TGA header and body made by hand: 24 bits a pixel, top row first.
std::string Tga(int type, int width, int height, int depth, const std::string& body,
                int descriptor = 0x20, int colourMapType = 0) {
  std::string bytes(18, '\0');
  bytes[1] = static_cast<char>(colourMapType);
  bytes[2] = static_cast<char>(type);
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = static_cast<char>(depth);
  bytes[17] = static_cast<char>(descriptor);
  return bytes + body;
}

std::string Bgr(int b, int g, int r) {
  return {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
}

// Packets may run on from one row into the next, and a packet that runs past the last pixel
// is cut there, as the game reads them.
TEST(PictureDecoder, runLengthPacketsRunAcrossRowsAndAreCutAtTheEnd) {
  const std::string a = Bgr(1, 2, 3);
  const std::string b = Bgr(4, 5, 6);
  const std::string c = Bgr(7, 8, 9);
  // 3 by 3: a run of 4 a, a raw packet of 3 (b c b), then a run of 128 c.
  const std::string body = "\x83" + a + "\x02" + b + c + b + "\xFF" + c;
  for (const int descriptor : {0x20, 0x00}) {
    const Picture picture = DecodePicture(Tga(10, 3, 3, 24, body, descriptor));
    ASSERT_TRUE(picture.ok()) << picture.Error;
    // As RGB rows in file order: a a a / a b c / b c c.
    std::string rows[3] = {"\x03\x02\x01\x03\x02\x01\x03\x02\x01",
                           "\x03\x02\x01\x06\x05\x04\x09\x08\x07",
                           "\x06\x05\x04\x09\x08\x07\x09\x08\x07"};
    if (descriptor == 0x00) { // bottom row first
      std::swap(rows[0], rows[2]);
    }
    EXPECT_EQ(PixelBytes(picture.Image, false), rows[0] + rows[1] + rows[2]) << descriptor;
  }
}

// Kinds of TGA the game refuses are refused with the reason, so that a picture previews
// exactly when the game can load it.
TEST(PictureDecoder, refusesTheTgaKindsTheGameDoesNotRead) {
  const std::string pixels(3 * 4 * 4, '\x10');
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {Tga(1, 2, 2, 8, pixels), "a colour-mapped TGA"},
      {Tga(9, 2, 2, 8, pixels), "a colour-mapped TGA"},
      {Tga(11, 2, 2, 8, "\x83\x10"), "a run-length encoded grey TGA"},
      {Tga(2, 2, 2, 16, pixels), "a 16-bit colour TGA"},
      {Tga(3, 2, 2, 24, pixels), "a 24-bit grey TGA"},
      {Tga(2, 2, 2, 24, pixels, 0x20, 1), "a TGA with a colour map"},
      {Tga(2, 0, 2, 24, pixels), "no pixels"},
      {Tga(7, 2, 2, 24, pixels), "not a TGA or JPEG picture"},
      {"These are not the pixels you are looking for.\r\n", "not a TGA or JPEG picture"},
      {"", "not a TGA or JPEG picture"},
  };
  for (const auto& c : cases) {
    const Picture picture = DecodePicture(c.bytes);
    EXPECT_TRUE(picture.Image.isNull()) << c.reason;
    EXPECT_NE(picture.Error.find(c.reason), std::string::npos) << c.reason << ": " << picture.Error;
  }
}

// Pictures people were sent that broke the earlier decoder: memory errors, a window frozen
// for seconds by a size the file cannot hold, a cut picture shown as whole. Each is refused
// with its reason before much is decoded; the files are kept with the fuzzing regressions.
TEST(PictureDecoder, refusesDamagedAndOversizedPicturesWithTheReason) {
  const fs::path dir = fs::path(VENDRIMOOR_FUZZ_DIR) / "regressions" / "picture";
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"jpeg-huffman-table-with-300-codes.jpg", "damaged JPEG picture: Bogus Huffman table"},
      {"jpeg-scan-uses-undefined-huffman-table.jpg", "Huffman table 0x03 was not defined"},
      {"jpeg-scan-data-cut-end-marker-kept.jpg", "premature end of data segment"},
      {"jpeg-declares-16384x16384.jpg", "16384 by 16384 pixels; at most 16777216 pixels"},
      {"jpeg-declares-4096x4096-in-159-bytes.jpg", "too short for the 4096 by 4096 pixels"},
      {"tga-rle-declares-16384x16384.tga", "16384 by 16384 pixels; at most 16777216 pixels"},
      {"tga-rle-4096x4096-too-short.tga", "too short for the 4096 by 4096 pixels"},
      {"tga-raw-32-bit-truncated.tga", "too short for the 9 by 7 pixels"},
  };
  for (const auto& c : cases) {
    const Picture picture = LoadPicture(dir / c.file);
    EXPECT_TRUE(picture.Image.isNull()) << c.file;
    EXPECT_NE(picture.Error.find(c.reason), std::string::npos) << c.file << ": " << picture.Error;
  }
}

// PNG, which ioquake3's games load and painters export, is shown as it is; its size is
// checked before a pixel is decoded.
TEST(PictureDecoder, readsPngAndRefusesDamagedOrOversizedOnes) {
  const std::string png = test::PngBytes(6, 4, test::Paint{{255, 0, 0}, {0, 0, 255}});
  const Picture picture = DecodePicture(png);
  ASSERT_TRUE(picture.ok()) << picture.Error;
  ASSERT_EQ(picture.Image.size(), QSize(6, 4));
  EXPECT_EQ(picture.Image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(picture.Image.pixel(5, 3), qRgb(0, 0, 255));

  const Picture cut = DecodePicture(std::string_view(png).substr(0, png.size() - 20));
  EXPECT_TRUE(cut.Image.isNull());
  EXPECT_NE(cut.Error.find("PNG"), std::string::npos) << cut.Error;

  // The header of a 16384 x 16384 picture, and no pixels.
  const std::string huge = test::PngHeader(16384, 16384);
  const Picture oversized = DecodePicture(huge);
  EXPECT_TRUE(oversized.Image.isNull());
  EXPECT_NE(oversized.Error.find("16384 by 16384 pixels"), std::string::npos) << oversized.Error;
}

// A progressive JPEG that lacks its later scans is a defined picture (the coefficients never
// sent are zero), the same one the game shows; the earlier decoder showed whatever the heap
// held there.
TEST(PictureDecoder, aProgressiveJpegWithoutItsLaterScansGivesTheSamePixelsAsLibjpeg) {
  TempDir dir;
  const fs::path file =
      fs::path(VENDRIMOOR_FUZZ_DIR) / "regressions" / "picture" / "jpeg-progressive-missing-scans.jpg";
  fs::copy_file(file, dir / "in.jpg");
  Convert(dir, "in.jpg -depth 8 rgb:expected.rgb");
  const Picture picture = LoadPicture(dir / "in.jpg");
  ASSERT_TRUE(picture.ok()) << picture.Error;
  EXPECT_EQ(PixelBytes(picture.Image, false), FileBytes(dir / "expected.rgb"));
}

TEST(PictureDecoder, namesTheSystemsReasonForFilesItCannotRead) {
  TempDir dir;
  fs::create_directory(dir / "folder.tga");
  const struct {
    fs::path file;
    const char* reason;
  } cases[] = {
      {dir / "missing.tga", "No such file or directory"},
      {dir / "folder.tga", "is a directory"},
  };
  for (const auto& c : cases) {
    const Picture picture = LoadPicture(c.file);
    EXPECT_NE(picture.Error.find(c.reason), std::string::npos) << c.file << ": " << picture.Error;
  }
}

} // namespace
} // namespace vendrimoor
