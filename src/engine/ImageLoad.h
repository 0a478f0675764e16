#pragma once

// Image files loaded the way the game engine's image loaders load them, which is not the
// way a painter's editor (or the wizard's preview) shows them. One loading step gives both
// the verdict (does the game load it, skip it, drop to the menu or quit) and the pixels the
// game would draw, so the check and the 3D view cannot disagree about a file. The loader is
// chosen by the file name's extension, whatever the bytes hold:
//   - TGA: only types 2 and 10 (24 or 32 bit) and 3 (grey; read at 8, 24 or 32 bits), no
//     colour map, not cut short; anything else stops the game with an error, which drops
//     the client to the menu. The top-down flag is ignored: rows are always taken as
//     bottom row first, so such a picture is drawn upside down.
//   - JPEG: read by libjpeg into RGB. Whatever libjpeg refuses (not a JPEG, CMYK) loads no
//     picture, quietly; data that ends early is filled in grey and loads.
//   - PNG: decoded in full; a file that cannot be decoded loads no picture, quietly.
//   - BMP: uncompressed, 8 bits per pixel or more, the header's file size equal to the
//     file's; anything else stops the game. Rows are read without their padding.
//   - PCX: 8-bit, one plane, run-length, under 1024 pixels a side; anything else loads no
//     picture, quietly.
// Every decoded picture takes width x height x 4 bytes of the engine's memory zone; a
// picture that does not fit makes the client quit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

enum class ImageLoad {
  Loads,   // the engine decodes it
  Skipped, // the loader fails quietly; the engine goes on to the next image type
  Drops,   // the loader stops the game with an error: the client drops to the menu
  Quits,   // the decoded picture does not fit the engine's memory: the client quits
};

struct ImageJudgement {
  ImageLoad Load = ImageLoad::Skipped;
  int Width = 0;          // from the header, when it could be read
  int Height = 0;
  bool TopDown = false;   // a TGA that says its first row is the top one
  bool EndsEarly = false; // a JPEG whose data ends before the last row
  std::string Reason;     // why it does not load (Skipped, Drops, Quits), in the engine's
                          // own words where it has them
};

// The game's memory zone is 24 MB; the game itself uses about 1.8 MB of it on a stock
// OpenArena install (more with more archives installed). Measured with the real client: a
// picture of 2048 x 2840 (22.2 MB decoded) loads, 2048 x 2848 (22.25 MB) quits. Pictures of
// more decoded bytes than this are taken as too large.
inline constexpr std::uint64_t MaxDecodedImageBytes = std::uint64_t{22} << 20;

// A picture as the engine holds it after loading: RGBA, four bytes a pixel, the first row
// the one at the top of the texture (t = 0).
struct EnginePicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;

  bool empty() const { return Rgba.empty(); }
};

struct LoadedImage {
  ImageJudgement Judged;
  EnginePicture Picture; // only when Judged.Load is Loads
};

// True when the loader stops the game (Drops or Quits).
bool StopsTheGame(const ImageJudgement& judged);

// What the game does then: the game stops with "<Reason>" and drops to the menu (or quits).
std::string GameStopSentence(const ImageJudgement& judged);

// Loads the bytes of the game file fileName (its extension chooses the loader).
LoadedImage LoadImage(std::string_view fileName, std::string_view bytes);

// The verdict alone: LoadImage's, without keeping the pixels.
ImageJudgement JudgeImage(std::string_view fileName, std::string_view bytes);

// The picture as the engine uploads it: a side that is not a power of two is rounded down
// to one (the engine's r_roundImagesDown) and the picture resampled with the engine's own
// filter, which averages four samples a pixel at a quarter and three quarters of each
// source step.
EnginePicture UploadedPicture(const EnginePicture& picture);

// The next smaller mipmap level of an uploaded picture, made as the engine makes it
// (r_simpleMipMaps): each pixel the plain average of a 2x2 block, or of a pair once one
// side is down to a single pixel. A 1x1 picture is returned as it is.
EnginePicture HalvedPicture(const EnginePicture& picture);

// True for the extensions the engine has an image loader for: tga, jpg, jpeg, png, pcx,
// bmp (in any letter case).
bool IsImageExtension(std::string_view extension);

} // namespace vendrimoor
