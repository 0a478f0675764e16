#pragma once

// Image bytes judged the way the game engine's image loaders read them, which is not the
// way our preview decodes them: the loader is chosen by the file name's extension, and
//   - TGA: only types 2 and 10 (24 or 32 bit) and 3 (8 bit grey), no colour map, not cut
//     short; anything else stops the game with an error, which drops the client to the
//     menu. The top-down flag is read but ignored, so such a picture is drawn upside down.
//   - JPEG: read by libjpeg into RGB. Whatever libjpeg refuses (not a JPEG, CMYK) loads no
//     picture, quietly; data that ends early is filled in grey and loads.
//   - PNG, BMP, PCX: judged by their structure and header only.
// Every decoded picture takes width x height x 4 bytes of the engine's memory zone; a
// picture that does not fit makes the client quit.

#include <cstdint>
#include <string>
#include <string_view>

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

// Judges the bytes of the game file fileName (its extension chooses the loader).
ImageJudgement JudgeImage(std::string_view fileName, std::string_view bytes);

// True for the extensions the engine has an image loader for: tga, jpg, jpeg, png, pcx,
// bmp (in any letter case).
bool IsImageExtension(std::string_view extension);

} // namespace vendrimoor
