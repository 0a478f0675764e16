#include "platform/PictureDecoder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace vendrimoor {
namespace {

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

TEST(PictureDecoder, namesTheReasonForFilesItCannotRead) {
  TempDir dir;
  PutFile(dir / "notes.tga", "These are not the pixels you are looking for.\r\n");
  // A TGA header that declares 20000 by 1 pixels, with no pixel data behind it.
  std::string huge(18, '\0');
  huge[2] = 2;
  huge[12] = static_cast<char>(20000 & 0xFF);
  huge[13] = static_cast<char>(20000 >> 8);
  huge[14] = 1;
  huge[16] = 24;
  PutFile(dir / "huge.tga", huge);
  // A JPEG whose frame header declares 16385 pixels across.
  Convert(dir, "-size 8x1 xc:white narrow.jpg");
  std::string wide = FileBytes(dir / "narrow.jpg");
  const auto frame = wide.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  wide[frame + 7] = static_cast<char>(16385 >> 8);
  wide[frame + 8] = static_cast<char>(16385 & 0xFF);
  PutFile(dir / "wide.jpg", wide);

  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"notes.tga", "not a TGA or JPEG picture"},
      {"huge.tga", "16384"},
      {"wide.jpg", "16384"},
      {"missing.tga", "No such file or directory"},
  };
  for (const auto& c : cases) {
    const Picture picture = LoadPicture(dir / c.file);
    EXPECT_FALSE(picture.ok()) << c.file;
    EXPECT_NE(picture.Error.find(c.reason), std::string::npos) << c.file << ": " << picture.Error;
  }
}

} // namespace
} // namespace vendrimoor
