/*
 * Builds small picture files in memory for tests. TGA, PNG, BMP and PCX are written byte by byte,
 * and JPEG is encoded through libjpeg's memory destination. Each builder takes row colours from a
 * Paint (Top for the upper half, Bottom for the lower), so a flipped or misdecoded picture shows.
 * Put16 and Put32 overwrite little-endian fields inside space that must already be sized. Append32
 * appends big-endian words, and PngChunk uses it to frame PNG chunks with their length and CRC.
 */
#include "TestPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace vendrimoor::test {

namespace {

// Overwrites rather than appends, so bytes must already hold at+2 bytes; 300 is written as 0x2C,
// 0x01.
void Put16(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Most significant byte first, as PNG lengths and checksums need; 13 becomes 00 00 00 0D.
void Append32(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes += static_cast<char>((value >> shift) & 0xFF);
  }
}

// Little-endian, as BMP header fields are stored; needs at+4 bytes already present.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + std::size_t(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// Reflected CRC-32 with polynomial 0xEDB88320, starting from all ones and inverted at the end, as
// PNG chunk checksums use.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
      // is XORed in only for set bits.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// The checksum covers type and data but not the length word.
void PngChunk(std::string& png, const std::string& type, const std::string& data) {
  Append32(png, static_cast<std::uint32_t>(data.size()));
  png += type + data;
  Append32(png, Crc32(type + data));
}

// index is the colour-map entry (0 top, 1 bottom) and is used only by colour-mapped type 1; 8-bit
// grey takes the red channel as its level.
std::string TgaPixel(Rgb colour, int index, const TgaForm& form) {
  switch (form.Bits) {
  case 8:
    return std::string(1, static_cast<char>(form.Type == 1 ? index : colour.R));
  case 16: {
    // Five bits a channel: R=255, G=0, B=0 gives 31<<10 = 0x7C00, stored low byte first.
    const int packed = ((colour.R >> 3) << 10) | ((colour.G >> 3) << 5) | (colour.B >> 3);
    return {static_cast<char>(packed & 0xFF), static_cast<char>(packed >> 8)};
  }
  case 32:
    // BGRA with opaque alpha; the descriptor below declares these 8 alpha bits.
    return {static_cast<char>(colour.B), static_cast<char>(colour.G), static_cast<char>(colour.R),
            '\xFF'};
  default:
    // Any other depth, 24 among them, is written as BGR.
    return {static_cast<char>(colour.B), static_cast<char>(colour.G), static_cast<char>(colour.R)};
  }
}

} // namespace

std::string TgaBytes(int width, int height, const Paint& paint, const TgaForm& form) {
  // Zero where not set: no image ID and origin 0,0.
  std::string bytes(18, '\0');
  bytes[1] = static_cast<char>(form.ColormapType);
  bytes[2] = static_cast<char>(form.Type);
  Put16(bytes, 12, width);
  Put16(bytes, 14, height);
  bytes[16] = static_cast<char>(form.Bits);
  // Descriptor byte: 0x20 marks top row first, and the low bits count alpha bits.
  bytes[17] = static_cast<char>((form.TopDown ? 0x20 : 0) | (form.Bits == 32 ? 8 : 0));
  if (form.ColormapType != 0) {
    // A colour map of two 24-bit entries: the top colour and the bottom one.
    Put16(bytes, 5, 2);
    bytes[7] = 24;
    for (const Rgb& c : {paint.Top, paint.Bottom}) {
      bytes += {static_cast<char>(c.B), static_cast<char>(c.G), static_cast<char>(c.R)};
    }
  }
  const std::string top = TgaPixel(paint.Top, 0, form);
  const std::string bottom = TgaPixel(paint.Bottom, 1, form);
  // Only an estimate; for run-length type 10 the division by 32 guesses at the smaller output.
  bytes.reserve(bytes.size() + std::size_t(width) * std::size_t(height) * top.size() /
                                   (form.Type == 10 ? 32 : 1));
  // Rows are stored bottom row first, unless the header says top row first.
  for (int stored = 0; stored < height; ++stored) {
    // stored is the position in the file and y the row as seen; with height 4 bottom-up, stored 0
    // is y 3.
    const int y = form.TopDown ? stored : height - 1 - stored;
    // Integer halving sends the middle row of an odd height to Bottom: with height 5, rows 0 and 1
    // are Top.
    const std::string& pixel = y < height / 2 ? top : bottom;
    if (form.Type == 10) {
      // Each row is split into run packets of at most 128 pixels, never crossing rows. Width 300
      // gives runs of 128, 128 and 44, with headers 0xFF, 0xFF and 0xAB.
      for (int left = width; left > 0; left -= 128) {
        const int run = left < 128 ? left : 128;
        bytes += static_cast<char>(0x80 | (run - 1));
        bytes += pixel;
      }
    } else {
      for (int x = 0; x < width; ++x) {
        bytes += pixel;
      }
    }
  }
  // 0, or a size not below the file's, leaves it whole.
  if (form.CutTo != 0 && form.CutTo < bytes.size()) {
    bytes.resize(form.CutTo);
  }
  return bytes;
}

std::string JpegBytes(int width, int height, const Paint& paint, JpegForm form) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  // One row of each colour.
  const auto makeRow = [&](Rgb colour) {
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x) {
      // Grey takes the red channel; CMYK stores 255 minus R, G and B, with K at 0.
      switch (form) {
      case JpegForm::Grey:
        row.push_back(colour.R);
        break;
      case JpegForm::Cmyk:
        row.insert(row.end(), {static_cast<unsigned char>(255 - colour.R),
                               static_cast<unsigned char>(255 - colour.G),
                               static_cast<unsigned char>(255 - colour.B), 0});
        break;
      default:
        row.insert(row.end(), {colour.R, colour.G, colour.B});
      }
    }
    return row;
  };
  // Must precede jpeg_set_defaults, which chooses its settings from in_color_space.
  switch (form) {
  case JpegForm::Grey:
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    break;
  case JpegForm::Cmyk:
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    break;
  default:
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
  }
  std::vector<unsigned char> top = makeRow(paint.Top);
  std::vector<unsigned char> bottom = makeRow(paint.Bottom);
  jpeg_set_defaults(&info);
  // TRUE keeps the quantisation tables within baseline limits.
  jpeg_set_quality(&info, 95, TRUE);
  if (form == JpegForm::Progressive) {
    // Called after jpeg_set_defaults, which would otherwise reset the scan script.
    jpeg_simple_progression(&info);
  }
  jpeg_start_compress(&info, TRUE);
  // next_scanline advances by the rows each jpeg_write_scanlines call accepts.
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    JSAMPROW rows[1] = {y < height / 2 ? top.data() : bottom.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // buffer and size are filled only by jpeg_finish_compress, so the copy comes after it and before
  // the buffer is freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::string PngHeader(int width, int height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Append32(header, static_cast<std::uint32_t>(width));
  Append32(header, static_cast<std::uint32_t>(height));
  // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace 0, making the 13-byte
  // IHDR body.
  header += {8, 2, 0, 0, 0}; // 8-bit RGB, no interlace
  PngChunk(png, "IHDR", header);
  return png;
}

std::string PngBytes(int width, int height, const Paint& paint, std::size_t cutTo) {
  std::string png = PngHeader(width, height);

  std::string raw;
  for (int y = 0; y < height; ++y) {
    // Each scanline starts with filter byte 0, so raw holds height * (1 + 3 * width) bytes.
    raw += '\0'; // no filter
    const Rgb colour = paint.row(y, height);
    for (int x = 0; x < width; ++x) {
      raw += {static_cast<char>(colour.R), static_cast<char>(colour.G), static_cast<char>(colour.B)};
    }
  }
  // zlib with stored blocks.
  std::string zlib = {0x78, 0x01};
  // Stored blocks hold at most 65535 bytes. The at == 0 test and the break below make an empty raw
  // still emit one empty final block. Raw of 70000 bytes gives a block of 65535 and a final one of
  // 4465.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // BFINAL is set on the last block only, with block type 00 (stored).
    zlib += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    // LEN and its ones' complement NLEN, each little-endian.
    zlib += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8),
             static_cast<char>(~n & 0xFF), static_cast<char>((~n >> 8) & 0xFF)};
    zlib += raw.substr(at, n);
    if (raw.empty()) {
      break;
    }
  }
  // Adler-32 of the uncompressed bytes, appended big-endian as the zlib trailer.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Append32(zlib, (b << 16) | a);
  PngChunk(png, "IDAT", zlib);
  // IEND has no data; its CRC covers only the type.
  PngChunk(png, "IEND", "");
  if (cutTo != 0 && cutTo < png.size()) {
    png.resize(cutTo);
  }
  return png;
}

std::string BmpBytes(int width, int height, const Paint& paint, const BmpForm& form) {
  // Bit fields always give 32 bits, whatever Bits says.
  const int bits = form.Compression == 3 ? 32 : form.Bits;
  // A full 256-entry palette of 4 bytes each is reserved; only the first two entries are filled.
  const std::size_t paletteSize = bits == 8 ? 256 * 4 : 0;
  // Rows round up to four bytes: width 5 at 24 bits is 15 bytes, padded to 16.
  const std::size_t rowSize = (std::size_t(width) * std::size_t(bits / 8) + 3) / 4 * 4;
  // 14-byte file header, 40-byte info header, palette, and 12 bytes of masks for bit fields.
  const std::size_t dataAt = 14 + 40 + paletteSize + (form.Compression == 3 ? 12 : 0);
  std::string bytes(dataAt, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  const std::size_t fileSize = dataAt + rowSize * std::size_t(height);
  // A negative SizeField writes the true size; any other value is written as given.
  Put32(bytes, 2, form.SizeField < 0 ? static_cast<std::uint32_t>(fileSize)
                                     : static_cast<std::uint32_t>(form.SizeField));
  Put32(bytes, 10, static_cast<std::uint32_t>(dataAt));
  Put32(bytes, 14, 40);
  Put32(bytes, 18, static_cast<std::uint32_t>(width));
  // A positive height declares bottom row first.
  Put32(bytes, 22, static_cast<std::uint32_t>(height));
  Put16(bytes, 26, 1);
  Put16(bytes, 28, bits);
  Put32(bytes, 30, static_cast<std::uint32_t>(form.Compression));
  Put32(bytes, 34, static_cast<std::uint32_t>(rowSize * std::size_t(height)));
  std::size_t at = 54;
  if (bits == 8) {
    // Colours used, at offset 46 of the info header.
    Put32(bytes, 46, 256);
    for (const Rgb& c : {paint.Top, paint.Bottom}) {
      bytes[at] = static_cast<char>(c.B);
      bytes[at + 1] = static_cast<char>(c.G);
      bytes[at + 2] = static_cast<char>(c.R);
      at += 4;
    }
  } else if (form.Compression == 3) {
    // The masks of BGRA in a little-endian word.
    Put32(bytes, at, 0x00FF0000);
    Put32(bytes, at + 4, 0x0000FF00);
    Put32(bytes, at + 8, 0x000000FF);
  }
  for (int stored = 0; stored < height; ++stored) {
    const int y = height - 1 - stored;
    const Rgb colour = paint.row(y, height);
    std::string row;
    for (int x = 0; x < width; ++x) {
      if (bits == 8) {
        // Index 0 or 1 matches the palette order Top, Bottom.
        row += static_cast<char>(y < height / 2 ? 0 : 1);
      } else {
        row += {static_cast<char>(colour.B), static_cast<char>(colour.G), static_cast<char>(colour.R)};
        if (bits == 32) {
          row += '\xFF';
        }
      }
    }
    // Pads with zeros up to the four-byte row size.
    row.resize(rowSize, '\0');
    bytes += row;
  }
  return bytes;
}

std::string PcxBytes(int width, int height, const Paint& paint, int planes) {
  std::string bytes(128, '\0');
  bytes[0] = 0x0A; // manufacturer
  bytes[1] = 5;    // version
  bytes[2] = 1;    // run-length encoding
  bytes[3] = 8;    // bits a pixel and plane
  // Xmin and Ymin stay 0, and the maxima are inclusive, hence width - 1 and height - 1.
  Put16(bytes, 8, width - 1);
  Put16(bytes, 10, height - 1);
  bytes[65] = static_cast<char>(planes);
  // Bytes per line is rounded up to even: width 5 gives 6, and the pad byte is painted too.
  const int bytesPerLine = (width + 1) / 2 * 2;
  Put16(bytes, 66, bytesPerLine);
  Put16(bytes, 68, 1);
  for (int y = 0; y < height; ++y) {
    const char index = static_cast<char>(y < height / 2 ? 0 : 1);
    for (int plane = 0; plane < planes; ++plane) {
      for (int x = 0; x < bytesPerLine; ++x) {
        // Top two bits set mark a count byte, here a count of one, so every pixel byte is written
        // as a run.
        bytes += '\xC1'; // a run of one
        bytes += index;
      }
    }
  }
  // Marker before the 768-byte palette at the file's end; only its first two entries are filled.
  bytes += '\x0C';
  std::string palette(768, '\0');
  for (int i = 0; i < 2; ++i) {
    const Rgb c = i == 0 ? paint.Top : paint.Bottom;
    palette[std::size_t(i) * 3] = static_cast<char>(c.R);
    palette[std::size_t(i) * 3 + 1] = static_cast<char>(c.G);
    palette[std::size_t(i) * 3 + 2] = static_cast<char>(c.B);
  }
  return bytes + palette;
}

} // namespace vendrimoor::test
