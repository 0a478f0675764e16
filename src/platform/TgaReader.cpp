// TGA as the game reads it: image types 2 (colour), 3 (grey) and 10 (run-length encoded
// colour), 24 or 32 bits a colour pixel and 8 a grey one, no colour map, rows stored bottom
// first unless descriptor bit 5 says top first. Run-length packets may run on from one row
// into the next; a packet that runs past the last pixel is cut there, as the game does.
// Every other kind is refused with the reason, so that a picture previews exactly when the
// game can load it.

#include "platform/PictureReaders.h"

#include <cstring>

namespace vendrimoor {

namespace {

constexpr std::size_t HeaderSize = 18;

unsigned Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

unsigned Word(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
}

std::string Dimensions(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " by " + std::to_string(height) + " pixels";
}

// The rows in file order: file row r goes to picture row r (top first) or height-1-r.
class RowWriter {
public:
  RowWriter(const PixelRows& rows, std::size_t width, std::size_t height, bool topFirst,
            std::size_t pixelBytes)
    : rows_(rows), width_(width), height_(height), topFirst_(topFirst), pixelBytes_(pixelBytes) {
    out_ = RowStart(0);
  }

  bool Done() const { return row_ == height_; }

  // Room left in the current row, in pixels.
  std::size_t Room() const { return width_ - column_; }

  unsigned char* Out() { return out_; }

  void Advance(std::size_t pixels) {
    column_ += pixels;
    out_ += pixels * pixelBytes_;
    if (column_ == width_) {
      column_ = 0;
      ++row_;
      if (row_ < height_) {
        out_ = RowStart(row_);
      }
    }
  }

private:
  unsigned char* RowStart(std::size_t fileRow) const {
    const std::size_t row = topFirst_ ? fileRow : height_ - 1 - fileRow;
    return rows_.First + row * rows_.BytesPerLine;
  }

  PixelRows rows_;
  std::size_t width_;
  std::size_t height_;
  bool topFirst_;
  std::size_t pixelBytes_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  unsigned char* out_ = nullptr;
};

// Run-length encoded pixels: each packet is a header byte, then one pixel repeated
// (header bit 7 set) or (header & 0x7F) + 1 pixels as they are. Templated on the pixel size
// so that the copies are fixed-size.
template <std::size_t PixelBytes>
bool DecodeRuns(const unsigned char* in, const unsigned char* end, RowWriter& writer) {
  while (!writer.Done()) {
    if (in == end) {
      return false;
    }
    const unsigned header = *in++;
    std::size_t count = (header & 0x7F) + 1;
    if (header & 0x80) {
      if (static_cast<std::size_t>(end - in) < PixelBytes) {
        return false;
      }
      unsigned char pixel[PixelBytes];
      std::memcpy(pixel, in, PixelBytes);
      in += PixelBytes;
      while (count > 0 && !writer.Done()) {
        const std::size_t n = count < writer.Room() ? count : writer.Room();
        unsigned char* out = writer.Out();
        for (std::size_t i = 0; i < n; ++i) {
          std::memcpy(out + i * PixelBytes, pixel, PixelBytes);
        }
        writer.Advance(n);
        count -= n;
      }
    } else {
      if (static_cast<std::size_t>(end - in) < count * PixelBytes) {
        return false;
      }
      while (count > 0 && !writer.Done()) {
        const std::size_t n = count < writer.Room() ? count : writer.Room();
        std::memcpy(writer.Out(), in, n * PixelBytes);
        in += n * PixelBytes;
        writer.Advance(n);
        count -= n;
      }
    }
  }
  return true;
}

} // namespace

std::string DecodeTga(std::string_view bytes, const PixelSink& sink) {
  const std::string notAPicture = "not a TGA or JPEG picture";
  if (bytes.size() < HeaderSize) {
    return notAPicture;
  }
  const std::size_t idLength = Byte(bytes, 0);
  const unsigned colourMapType = Byte(bytes, 1);
  const unsigned imageType = Byte(bytes, 2);
  const std::int64_t width = Word(bytes, 12);
  const std::int64_t height = Word(bytes, 14);
  const unsigned depth = Byte(bytes, 16);
  const bool topFirst = (Byte(bytes, 17) & 0x20) != 0;

  // The image types TGA defines; with anything else the bytes are no TGA at all.
  switch (imageType) {
  case 2:
  case 3:
  case 10:
    break;
  case 1:
  case 9:
    return "a colour-mapped TGA, which the game does not read (it reads 24 and 32 bit colour "
           "and 8 bit grey)";
  case 11:
    return "a run-length encoded grey TGA, which the game does not read (it reads grey TGAs "
           "uncompressed only)";
  case 0:
    return "a TGA without a picture";
  case 32:
  case 33:
    return "a Huffman-compressed TGA, which the game does not read";
  default:
    return notAPicture;
  }
  if (colourMapType > 1) {
    return notAPicture;
  }
  if (colourMapType == 1) {
    return "a TGA with a colour map, which the game does not read";
  }
  const bool grey = imageType == 3;
  if (grey ? depth != 8 : depth != 24 && depth != 32) {
    return "a " + std::to_string(depth) + "-bit " + (grey ? "grey" : "colour") +
           " TGA, which the game does not read (it reads " +
           (grey ? "8 bit grey)" : "24 and 32 bit colour)");
  }
  if (width == 0 || height == 0) {
    return "the picture has no pixels";
  }
  const std::int64_t pixels = width * height;
  if (pixels > MaxPicturePixels) {
    return TooManyPixels(width, height);
  }

  // The file must be able to hold the pixels it declares, before anything is allocated: a
  // raw picture exactly, a run-length encoded one at best 128 pixels to a packet.
  const std::size_t pixelBytes = depth / 8;
  const std::size_t start = HeaderSize + idLength;
  const std::size_t available = bytes.size() > start ? bytes.size() - start : 0;
  const bool runs = imageType == 10;
  const auto mostPixels = static_cast<std::int64_t>(runs ? available / (1 + pixelBytes) * 128
                                                         : available / pixelBytes);
  if (pixels > mostPixels) {
    return "the file is too short for the " + Dimensions(width, height) +
           " its header declares: it is truncated or damaged";
  }

  const PixelLayout layout =
      grey ? PixelLayout::Grey8 : depth == 24 ? PixelLayout::Bgr24 : PixelLayout::Bgra32;
  const PixelRows rows = sink(static_cast<int>(width), static_cast<int>(height), layout);
  if (rows.First == nullptr) {
    return "not enough memory for a picture of " + Dimensions(width, height);
  }
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data()) + start;
  const auto* end = reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size();
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  RowWriter writer(rows, w, h, topFirst, pixelBytes);
  if (!runs) {
    // The size check above guarantees every row.
    for (std::size_t row = 0; row < h; ++row) {
      std::memcpy(writer.Out(), in + row * w * pixelBytes, w * pixelBytes);
      writer.Advance(w);
    }
    return {};
  }
  const bool whole = pixelBytes == 1   ? DecodeRuns<1>(in, end, writer)
                     : pixelBytes == 3 ? DecodeRuns<3>(in, end, writer)
                                       : DecodeRuns<4>(in, end, writer);
  if (!whole) {
    return "the file ends before the picture does: it is truncated or damaged";
  }
  return {};
}

} // namespace vendrimoor
