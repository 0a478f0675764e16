#include "TestPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace vendrimoor::test {

namespace {

void Put16(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Append32(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes += static_cast<char>((value >> shift) & 0xFF);
  }
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

void PngChunk(std::string& png, const std::string& type, const std::string& data) {
  Append32(png, static_cast<std::uint32_t>(data.size()));
  png += type + data;
  Append32(png, Crc32(type + data));
}

} // namespace

std::string TgaBytes(int width, int height, Rgb colour, const TgaForm& form) {
  std::string bytes(18, '\0');
  bytes[1] = static_cast<char>(form.ColormapType);
  bytes[2] = static_cast<char>(form.Type);
  Put16(bytes, 12, width);
  Put16(bytes, 14, height);
  bytes[16] = static_cast<char>(form.Bits);
  bytes[17] = static_cast<char>((form.TopDown ? 0x20 : 0) | (form.Bits == 32 ? 8 : 0));
  if (form.ColormapType != 0) {
    // A colour map of one 24-bit entry.
    Put16(bytes, 5, 1);
    bytes[7] = 24;
    bytes += {static_cast<char>(colour.B), static_cast<char>(colour.G), static_cast<char>(colour.R)};
  }
  std::string pixel;
  switch (form.Bits) {
  case 8:
    pixel = form.Type == 1 ? std::string(1, '\0') : std::string(1, static_cast<char>(colour.R));
    break;
  case 16: {
    const int packed = ((colour.R >> 3) << 10) | ((colour.G >> 3) << 5) | (colour.B >> 3);
    pixel = {static_cast<char>(packed & 0xFF), static_cast<char>(packed >> 8)};
    break;
  }
  case 32:
    pixel = {static_cast<char>(colour.B), static_cast<char>(colour.G), static_cast<char>(colour.R),
             '\xFF'};
    break;
  default:
    pixel = {static_cast<char>(colour.B), static_cast<char>(colour.G), static_cast<char>(colour.R)};
  }
  const long pixels = long(width) * height;
  if (form.Type == 10) {
    bytes.reserve(bytes.size() + std::size_t(pixels / 128 + 1) * (1 + pixel.size()));
    for (long left = pixels; left > 0; left -= 128) {
      const long run = left < 128 ? left : 128;
      bytes += static_cast<char>(0x80 | (run - 1));
      bytes += pixel;
    }
  } else {
    bytes.reserve(bytes.size() + std::size_t(pixels) * pixel.size());
    for (long i = 0; i < pixels; ++i) {
      bytes += pixel;
    }
  }
  if (form.CutTo != 0 && form.CutTo < bytes.size()) {
    bytes.resize(form.CutTo);
  }
  return bytes;
}

std::string JpegBytes(int width, int height, Rgb colour, JpegForm form) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  std::vector<unsigned char> row;
  switch (form) {
  case JpegForm::Grey:
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    row.assign(std::size_t(width), colour.R);
    break;
  case JpegForm::Cmyk:
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    for (int x = 0; x < width; ++x) {
      row.insert(row.end(), {static_cast<unsigned char>(255 - colour.R),
                             static_cast<unsigned char>(255 - colour.G),
                             static_cast<unsigned char>(255 - colour.B), 0});
    }
    break;
  default:
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    for (int x = 0; x < width; ++x) {
      row.insert(row.end(), {colour.R, colour.G, colour.B});
    }
  }
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  if (form == JpegForm::Progressive) {
    jpeg_simple_progression(&info);
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::string PngBytes(int width, int height, Rgb colour, std::size_t cutTo) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Append32(header, static_cast<std::uint32_t>(width));
  Append32(header, static_cast<std::uint32_t>(height));
  header += {8, 2, 0, 0, 0}; // 8-bit RGB, no interlace
  PngChunk(png, "IHDR", header);

  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0'; // no filter
    for (int x = 0; x < width; ++x) {
      raw += {static_cast<char>(colour.R), static_cast<char>(colour.G), static_cast<char>(colour.B)};
    }
  }
  // zlib with stored blocks.
  std::string zlib = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    zlib += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8),
             static_cast<char>(~n & 0xFF), static_cast<char>((~n >> 8) & 0xFF)};
    zlib += raw.substr(at, n);
    if (raw.empty()) {
      break;
    }
  }
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Append32(zlib, (b << 16) | a);
  PngChunk(png, "IDAT", zlib);
  PngChunk(png, "IEND", "");
  if (cutTo != 0 && cutTo < png.size()) {
    png.resize(cutTo);
  }
  return png;
}

} // namespace vendrimoor::test
