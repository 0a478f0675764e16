#pragma once

// Reads the pictures the wizard shows: TGA (raw and RLE, 24 and 32 bit, either origin) and
// JPEG (baseline and progressive), given by full path.

#include <QImage>

#include <filesystem>
#include <string>
#include <string_view>

namespace vendrimoor {

// Pictures whose header declares more pixels than this on a side are refused unread.
inline constexpr int MaxPictureSide = 16384;

// A decoded picture, or the reason it could not be read.
struct Picture {
  QImage Image;      // null when Error is set
  std::string Error; // empty on success

  bool ok() const { return Error.empty(); }
};

// Decodes a TGA or JPEG file held in memory. A truncated file, a file of another kind and a
// picture above MaxPictureSide give an error, never a partial picture.
Picture DecodePicture(std::string_view bytes);

// Reads and decodes the file. A file that cannot be read gives an error with the system's reason.
Picture LoadPicture(const std::filesystem::path& path);

} // namespace vendrimoor
