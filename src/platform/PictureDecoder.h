#pragma once

// Reads the pictures the wizard shows, given by full path: TGA and JPEG as the game reads
// them (see PictureReaders.h), as QImages in a format that keeps the file's own byte order
// where it can: Format_BGR888 and Format_ARGB32 (not premultiplied) for 24 and 32-bit TGA,
// Format_Grayscale8 for grey TGA, Format_RGB888 for JPEG; PNG through Qt's reader.

#include "platform/PictureReaders.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vendrimoor {

// A file larger than this is refused unread: twice the largest uncompressed picture within
// MaxPicturePixels.
inline constexpr std::uintmax_t MaxPictureFileBytes = std::uintmax_t{128} << 20;

// A decoded picture, or the reason it could not be read.
struct Picture {
  QImage Image;      // null when Error is set
  std::string Error; // empty on success

  bool ok() const { return Error.empty(); }
};

// Decodes a TGA, JPEG or PNG file held in memory, straight into the QImage. A truncated or
// damaged file, a file of another kind and a picture above MaxPicturePixels give an error,
// never a partial picture.
Picture DecodePicture(std::string_view bytes);

// Reads the file in one call at its size, then decodes it. A file that cannot be read gives
// an error with the system's reason.
Picture LoadPicture(const std::filesystem::path& path);

} // namespace vendrimoor
