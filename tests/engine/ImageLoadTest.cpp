/*
 * Checks JudgeImage, which takes a file name and its bytes and tells whether the engine would
 * load, drop, skip or quit on the image, with the width, height and reason it reports. A table of
 * ImageCase rows drives one parameterised test, and each row builds its bytes with the TGA, JPEG
 * and PNG helpers from TestPictures. A second test covers pictures that load but are flagged,
 * either stored top-down or cut inside the JPEG data.
 */
#include "engine/ImageLoad.h"

#include "TestPictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace vendrimoor {
namespace {

using test::JpegBytes;
using test::JpegForm;
using test::PngBytes;
using test::TgaBytes;
using test::TgaForm;

// Every generated picture has this one colour; only the judged load, size and reason are checked,
// never the pixels.
constexpr test::Rgb Green{0, 255, 0};

// Bytes is a function, so a row's picture is built only when its case runs. Width and Height are
// expected even on failure: some drops still report the header's size, for example 64 x 64 for
// TgaGrey16Bit, while others report 0 x 0.
struct ImageCase {
  const char* Name;
  const char* FileName;
  std::function<std::string()> Bytes;
  ImageLoad Load;
  int Width;
  int Height;
  const char* Reason; // a part of the reason; "" when none is expected
};

// gtest prints a failing parameter through this, so output names the case instead of dumping its
// bytes.
std::ostream& operator<<(std::ostream& out, const ImageCase& c) {
  return out << c.Name;
}

class ImageRulesTest : public testing::TestWithParam<ImageCase> {};

// A Load mismatch prints the judged reason to help tell which rule fired; the reason is then
// matched only as a substring, and only when the row gives one.
TEST_P(ImageRulesTest, JudgesTheBytesAsTheEngineLoadsThem) {
  const ImageCase& c = GetParam();
  const ImageJudgement judged = JudgeImage(c.FileName, c.Bytes());
  EXPECT_EQ(judged.Load, c.Load) << judged.Reason;
  EXPECT_EQ(judged.Width, c.Width);
  EXPECT_EQ(judged.Height, c.Height);
  if (*c.Reason != '\0') {
    EXPECT_NE(judged.Reason.find(c.Reason), std::string::npos) << judged.Reason;
  }
}

// TgaCutShort keeps the 18-byte TGA header and 64 x 64 pixels of 3 bytes, minus one byte. The
// quitting size is four bytes per pixel: 2048 x 2848 x 4 = 23330816, the allocation named in the
// reason. TooLargeEvenWhenCutShort quits although only 100 bytes exist, so the allocation is
// judged from the header before the missing data counts.
const ImageCase Cases[] = {
  // TGA: the three types the engine reads, in every depth it takes.
  {"Tga24", "a.tga", [] { return TgaBytes(64, 32, Green); }, ImageLoad::Loads, 64, 32, ""},
  {"Tga32", "a.TGA", [] { return TgaBytes(64, 64, Green, {.Bits = 32}); }, ImageLoad::Loads, 64, 64, ""},
  {"TgaGrey", "a.tga", [] { return TgaBytes(8, 8, Green, {.Type = 3, .Bits = 8}); }, ImageLoad::Loads, 8, 8, ""},
  {"TgaRunLength", "a.tga", [] { return TgaBytes(100, 60, Green, {.Type = 10}); }, ImageLoad::Loads, 100, 60, ""},
  {"TgaTrailingBytes", "a.tga", [] { return TgaBytes(4, 4, Green) + "TRUEVISION-XFILE.\0"; }, ImageLoad::Loads, 4, 4, ""},
  // TGA the engine stops on.
  {"TgaPalette", "a.tga", [] { return TgaBytes(64, 64, Green, {.Type = 1, .Bits = 8, .ColormapType = 1}); },
   ImageLoad::Drops, 0, 0, "Only type 2 (RGB), 3 (gray), and 10 (RGB) TGA images supported"},
  {"TgaColourMapOnType2", "a.tga", [] { return TgaBytes(64, 64, Green, {.ColormapType = 1}); },
   ImageLoad::Drops, 0, 0, "colormaps not supported"},
  {"Tga16Bit", "a.tga", [] { return TgaBytes(64, 64, Green, {.Bits = 16}); },
   ImageLoad::Drops, 0, 0, "Only 32 or 24 bit images supported"},
  {"TgaGrey16Bit", "a.tga", [] { return TgaBytes(64, 64, Green, {.Type = 3, .Bits = 16}); },
   ImageLoad::Drops, 64, 64, "illegal pixel_size '16'"},
  {"TgaNoWidth", "a.tga", [] { return TgaBytes(0, 64, Green); }, ImageLoad::Drops, 0, 0, "invalid image size"},
  {"TgaShortHeader", "a.tga", [] { return std::string("\0\0\2\0\0\0\0\0\0\0", 10); },
   ImageLoad::Drops, 0, 0, "header too short (a.tga)"},
  {"TgaCutShort", "a.tga", [] { return TgaBytes(64, 64, Green, {.CutTo = 18 + 64 * 64 * 3 - 1}); },
   ImageLoad::Drops, 64, 64, "file truncated (a.tga)"},
  {"TgaRunLengthCutShort", "a.tga", [] { return TgaBytes(64, 64, Green, {.Type = 10, .CutTo = 40}); },
   ImageLoad::Drops, 64, 64, "file truncated"},
  // The engine's memory: measured with the real client, 2048 x 2840 loads, 2048 x 2848 quits.
  {"LargestThatFits", "a.tga", [] { return TgaBytes(2048, 2816, Green, {.Type = 10}); },
   ImageLoad::Loads, 2048, 2816, ""},
  {"TooLargeForTheEngine", "a.tga", [] { return TgaBytes(2048, 2848, Green, {.Type = 10}); },
   ImageLoad::Quits, 2048, 2848, "Z_Malloc: failed on allocation of 23330816 bytes"},
  {"TooLargeEvenWhenCutShort", "a.tga", [] { return TgaBytes(4096, 4096, Green, {.CutTo = 100}); },
   ImageLoad::Quits, 4096, 4096, "Z_Malloc"},
  // The extension chooses the loader, whatever the bytes are.
  {"JpegNamedTga", "a.tga", [] { return JpegBytes(8, 8, Green); }, ImageLoad::Drops, 0, 0, "Only type 2"},
  // JPEG as libjpeg reads it into RGB.
  {"JpegBaseline", "a.jpg", [] { return JpegBytes(64, 32, Green); }, ImageLoad::Loads, 64, 32, ""},
  {"JpegProgressive", "a.JPEG", [] { return JpegBytes(64, 64, Green, JpegForm::Progressive); },
   ImageLoad::Loads, 64, 64, ""},
  {"JpegGrey", "a.jpg", [] { return JpegBytes(16, 16, Green, JpegForm::Grey); }, ImageLoad::Loads, 16, 16, ""},
  {"JpegCmyk", "a.jpg", [] { return JpegBytes(64, 64, Green, JpegForm::Cmyk); },
   ImageLoad::Skipped, 0, 0, "Unsupported color conversion request"},
  {"NotAJpeg", "a.jpg", [] { return std::string(300, 'D'); }, ImageLoad::Skipped, 0, 0, "Not a JPEG file"},
  {"EmptyJpeg", "a.jpg", [] { return std::string(); }, ImageLoad::Skipped, 0, 0, "Error:"},
  {"JpegTooLarge", "a.jpg", [] { return JpegBytes(4096, 4096, Green); }, ImageLoad::Quits, 4096, 4096, "Z_Malloc"},
  // PNG by its structure.
  {"Png", "a.png", [] { return PngBytes(32, 16, Green); }, ImageLoad::Loads, 32, 16, ""},
  {"PngCutShort", "a.png", [] { return PngBytes(32, 16, Green, 40); }, ImageLoad::Skipped, 0, 0, "cut short"},
  {"NoLoader", "a.gif", [] { return std::string("GIF89a"); }, ImageLoad::Skipped, 0, 0, "no image loader"},
};

// Each case appears in test output under its Name, so names must be unique and made only of
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ImageRulesTest, testing::ValuesIn(Cases),
                         [](const auto& param) { return std::string(param.param.Name); });

// Both pictures still load; the judgement carries the extra flags, TopDown for a TGA stored from
// the top row and EndsEarly for a JPEG that libjpeg finishes with a warning.
TEST(ImageRules, FlagsWhatLoadsButNotAsPainted) {
  const auto topDown = JudgeImage("a.tga", TgaBytes(64, 64, Green, {.TopDown = true}));
  EXPECT_EQ(topDown.Load, ImageLoad::Loads);
  EXPECT_TRUE(topDown.TopDown);

  // Cut inside the picture data, after the headers.
  std::string jpeg = JpegBytes(256, 256, Green);
  jpeg.resize(jpeg.size() - 40);
  const auto cut = JudgeImage("a.jpg", jpeg);
  EXPECT_EQ(cut.Load, ImageLoad::Loads);
  // A cut JPEG is judged Loads, not Drops or Skipped, with libjpeg's warning kept in the reason.
  EXPECT_TRUE(cut.EndsEarly);
  EXPECT_NE(cut.Reason.find("Premature end of JPEG file"), std::string::npos) << cut.Reason;
}

} // namespace
} // namespace vendrimoor
