#include "platform/PictureDecoder.h"

#include "platform/FileError.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <limits>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

static_assert(STBI_MAX_DIMENSIONS == vendrimoor::MaxPictureSide);

namespace vendrimoor {

namespace {

using Bytes = std::string_view;

unsigned Byte(Bytes bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

bool IsJpeg(Bytes bytes) {
  return bytes.size() >= 3 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8 &&
         Byte(bytes, 2) == 0xFF;
}

// stb_image reads missing bytes as zeros, so a cut-off file would decode into a picture with
// a black or garbled end. These checks walk the file's structure and find the cut first.

// A JPEG is complete when its marker segments and entropy-coded scans run, unbroken, up to
// the end-of-image marker.
bool JpegComplete(Bytes bytes) {
  const std::size_t size = bytes.size();
  std::size_t at = 2; // after the start-of-image marker
  for (;;) {
    if (at >= size || Byte(bytes, at) != 0xFF) {
      return false;
    }
    while (at < size && Byte(bytes, at) == 0xFF) { // fill bytes before a marker
      ++at;
    }
    if (at >= size) {
      return false;
    }
    const unsigned marker = Byte(bytes, at);
    ++at;
    if (marker == 0xD9) { // end of image
      return true;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a segment
      continue;
    }
    if (at + 2 > size) {
      return false;
    }
    const std::size_t length = (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
    if (length < 2 || at + length > size) {
      return false;
    }
    at += length;
    if (marker != 0xDA) {
      continue;
    }
    // Entropy-coded data: a 0xFF in it is followed by a stuffed zero or a restart marker;
    // anything else starts the next marker.
    for (;;) {
      if (at + 1 >= size) {
        return false;
      }
      if (Byte(bytes, at) == 0xFF) {
        const unsigned next = Byte(bytes, at + 1);
        if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7) && next != 0xFF) {
          break;
        }
      }
      ++at;
    }
  }
}

// A TGA is complete when its header, colour map and pixel data (walked packet by packet when
// run-length encoded) all lie within the file.
bool TgaComplete(Bytes bytes) {
  if (bytes.size() < 18) {
    return false;
  }
  const std::size_t idLength = Byte(bytes, 0);
  const bool hasColourMap = Byte(bytes, 1) == 1;
  const unsigned imageType = Byte(bytes, 2);
  const std::size_t mapLength = Byte(bytes, 5) | (Byte(bytes, 6) << 8);
  const std::size_t mapEntryBytes = (Byte(bytes, 7) + 7) / 8;
  const std::size_t width = Byte(bytes, 12) | (Byte(bytes, 13) << 8);
  const std::size_t height = Byte(bytes, 14) | (Byte(bytes, 15) << 8);
  const std::size_t pixelBytes = (Byte(bytes, 16) + 7) / 8;

  std::size_t at = 18 + idLength + (hasColourMap ? mapLength * mapEntryBytes : 0);
  const std::size_t pixels = width * height;
  if (imageType < 9) {
    return at <= bytes.size() && pixels * pixelBytes <= bytes.size() - at;
  }
  std::size_t done = 0;
  while (done < pixels) {
    if (at >= bytes.size()) {
      return false;
    }
    const unsigned packet = Byte(bytes, at);
    ++at;
    const std::size_t count = (packet & 0x7F) + 1;
    const std::size_t dataBytes = (packet & 0x80) ? pixelBytes : count * pixelBytes;
    if (dataBytes > bytes.size() - at) {
      return false;
    }
    at += dataBytes;
    done += count;
  }
  return true;
}

// The size in a JPEG's frame header, found by walking the marker segments up to it.
bool JpegFrameSize(Bytes bytes, int& width, int& height) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && Byte(bytes, at) == 0xFF) {
    const unsigned marker = Byte(bytes, at + 1);
    if (marker == 0xFF) { // fill byte
      ++at;
      continue;
    }
    const std::size_t length = (Byte(bytes, at + 2) << 8) | Byte(bytes, at + 3);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) {
      if (at + 9 > bytes.size()) {
        return false;
      }
      height = static_cast<int>((Byte(bytes, at + 5) << 8) | Byte(bytes, at + 6));
      width = static_cast<int>((Byte(bytes, at + 7) << 8) | Byte(bytes, at + 8));
      return true;
    }
    at += 2 + length;
  }
  return false;
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

Picture Failure(std::string reason) {
  return Picture{QImage(), std::move(reason)};
}

Picture TooLarge(int width, int height) {
  return Failure("the picture is " + std::to_string(width) + " by " + std::to_string(height) +
                 " pixels; at most " + std::to_string(MaxPictureSide) +
                 " pixels on a side can be shown");
}

} // namespace

Picture DecodePicture(Bytes bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return Failure("the file is too large to be a picture");
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());

  // The declared size is checked before anything is decoded. stb_image itself refuses a
  // large JPEG only with an unspecific reason, so the JPEG frame header is read here.
  int width = 0;
  int height = 0;
  if (IsJpeg(bytes) && !JpegFrameSize(bytes, width, height)) {
    return Failure("damaged JPEG picture: no frame header");
  }
  if (width > MaxPictureSide || height > MaxPictureSide) {
    return TooLarge(width, height);
  }
  int channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    return Failure(IsJpeg(bytes) ? "damaged JPEG picture" : "not a TGA or JPEG picture");
  }
  if (width > MaxPictureSide || height > MaxPictureSide) {
    return TooLarge(width, height);
  }
  if (width <= 0 || height <= 0) {
    return Failure("the picture has no pixels");
  }
  if (!(IsJpeg(bytes) ? JpegComplete(bytes) : TgaComplete(bytes))) {
    return Failure("the picture is truncated or damaged");
  }

  const bool alpha = channels == 2 || channels == 4;
  const int wanted = alpha ? 4 : 3;
  int w = 0;
  int h = 0;
  int stored = 0;
  std::unique_ptr<stbi_uc, StbFree> pixels(
      stbi_load_from_memory(data, length, &w, &h, &stored, wanted));
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    return Failure(std::string("cannot decode the picture: ") + (reason ? reason : "unknown"));
  }
  const QImage view(pixels.get(), w, h, static_cast<qsizetype>(w) * wanted,
                    alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  return Picture{view.copy(), {}};
}

Picture LoadPicture(const std::filesystem::path& path) {
  try {
    return DecodePicture(ReadBytes(path));
  } catch (const FileError& error) {
    return Failure(error.reason());
  }
}

} // namespace vendrimoor
