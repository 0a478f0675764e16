#include "engine/ImageLoad.h"

#include "state/AsciiCase.h"

#include <cstddef>
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace vendrimoor {

namespace {

std::string ExtensionOf(std::string_view name) {
  const auto dot = name.rfind('.');
  const auto slash = name.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) {
    return {};
  }
  return AsciiLower(name.substr(dot + 1));
}

unsigned Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

unsigned Little16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
}

ImageJudgement Judged(ImageLoad load, std::string reason) {
  ImageJudgement judgement;
  judgement.Load = load;
  judgement.Reason = std::move(reason);
  return judgement;
}

// The engine allocates the decoded picture from its memory zone before reading the pixels.
bool FitsEngineMemory(ImageJudgement& judgement) {
  const std::uint64_t bytes =
      std::uint64_t(judgement.Width) * std::uint64_t(judgement.Height) * 4;
  if (bytes <= MaxDecodedImageBytes) {
    return true;
  }
  judgement.Load = ImageLoad::Quits;
  judgement.Reason =
      "Z_Malloc: failed on allocation of " + std::to_string(bytes) + " bytes from the main zone";
  return false;
}

// Allocates the decoded picture, as the engine does once the header has passed.
void Allocate(LoadedImage& image) {
  image.Picture.Width = image.Judged.Width;
  image.Picture.Height = image.Judged.Height;
  image.Picture.Rgba.assign(std::size_t(image.Judged.Width) * std::size_t(image.Judged.Height) * 4, 0);
}

// Turns rows stored bottom row first into the engine's order, top row first.
void FlipRows(EnginePicture& picture) {
  const std::size_t stride = std::size_t(picture.Width) * 4;
  for (int top = 0, bottom = picture.Height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(picture.Rgba.begin() + std::ptrdiff_t(top * stride),
                     picture.Rgba.begin() + std::ptrdiff_t((top + 1) * stride),
                     picture.Rgba.begin() + std::ptrdiff_t(bottom * stride));
  }
}

// One TGA pixel of pixelSize bits (8 grey, 24 BGR, 32 BGRA) as RGBA.
void TgaPixel(std::string_view bytes, std::size_t at, unsigned pixelSize, std::uint8_t* out) {
  if (pixelSize == 8) {
    out[0] = out[1] = out[2] = static_cast<std::uint8_t>(Byte(bytes, at));
    out[3] = 255;
    return;
  }
  out[0] = static_cast<std::uint8_t>(Byte(bytes, at + 2));
  out[1] = static_cast<std::uint8_t>(Byte(bytes, at + 1));
  out[2] = static_cast<std::uint8_t>(Byte(bytes, at));
  out[3] = pixelSize == 32 ? static_cast<std::uint8_t>(Byte(bytes, at + 3)) : 255;
}

// The engine's TGA loader, step by step, in its order: header, size, memory, pixel data.
LoadedImage LoadTga(const std::string& name, std::string_view bytes) {
  LoadedImage image;
  ImageJudgement& judgement = image.Judged;
  const auto dropped = [&](std::string reason) {
    judgement.Load = ImageLoad::Drops;
    judgement.Reason = std::move(reason);
    image.Picture = {};
    return image;
  };
  if (bytes.size() < 18) {
    return dropped("LoadTGA: header too short (" + name + ")");
  }
  const unsigned idLength = Byte(bytes, 0);
  const unsigned colormapType = Byte(bytes, 1);
  const unsigned type = Byte(bytes, 2);
  const unsigned width = Little16(bytes, 12);
  const unsigned height = Little16(bytes, 14);
  const unsigned pixelSize = Byte(bytes, 16);
  const unsigned attributes = Byte(bytes, 17);

  if (type != 2 && type != 10 && type != 3) {
    return dropped("LoadTGA: Only type 2 (RGB), 3 (gray), and 10 (RGB) TGA images supported");
  }
  if (colormapType != 0) {
    return dropped("LoadTGA: colormaps not supported");
  }
  if (pixelSize != 32 && pixelSize != 24 && type != 3) {
    return dropped("LoadTGA: Only 32 or 24 bit images supported (no colormaps)");
  }
  if (width == 0 || height == 0 || std::uint64_t{width} * height * 4 > 0x7FFFFFFF) {
    return dropped("LoadTGA: " + name + " has an invalid image size");
  }

  judgement.Width = static_cast<int>(width);
  judgement.Height = static_cast<int>(height);
  judgement.TopDown = (attributes & 0x20) != 0;
  if (!FitsEngineMemory(judgement)) {
    return image;
  }

  const std::string truncated = "LoadTGA: file truncated (" + name + ")";
  const std::uint64_t size = bytes.size();
  std::uint64_t at = 18 + std::uint64_t{idLength};
  if (at > size) {
    return dropped("LoadTGA: header too short (" + name + ")");
  }
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (type == 2 || type == 3) {
    if (at + pixels * pixelSize / 8 > size) {
      return dropped(truncated);
    }
    if (pixelSize != 8 && pixelSize != 24 && pixelSize != 32) {
      return dropped("LoadTGA: illegal pixel_size '" + std::to_string(pixelSize) + "' in file '" +
                     name + "'");
    }
    Allocate(image);
    std::uint8_t* out = image.Picture.Rgba.data();
    for (std::uint64_t i = 0; i < pixels; ++i, at += pixelSize / 8, out += 4) {
      TgaPixel(bytes, static_cast<std::size_t>(at), pixelSize, out);
    }
  } else {
    // Run-length packets until every pixel is filled (a packet may run on into the next
    // row); a packet that would read past the end of the file stops the game, even when
    // the picture is complete before its end.
    Allocate(image);
    const std::uint64_t pixelBytes = pixelSize / 8;
    std::uint64_t filled = 0;
    std::uint8_t* out = image.Picture.Rgba.data();
    while (filled < pixels) {
      if (at + 1 > size) {
        return dropped(truncated);
      }
      const unsigned header = Byte(bytes, static_cast<std::size_t>(at));
      ++at;
      const std::uint64_t count = 1 + (header & 0x7F);
      const bool run = (header & 0x80) != 0;
      const std::uint64_t data = run ? pixelBytes : pixelBytes * count;
      if (at + data > size) {
        return dropped(truncated);
      }
      for (std::uint64_t i = 0; i < count && filled < pixels; ++i, ++filled, out += 4) {
        TgaPixel(bytes, static_cast<std::size_t>(run ? at : at + i * pixelBytes), pixelSize, out);
      }
      at += data;
    }
  }
  // The engine fills its buffer from the last row up and never looks at the top-down flag.
  FlipRows(image.Picture);
  judgement.Load = ImageLoad::Loads;
  return image;
}

// libjpeg reports errors through a callback that must not return; it jumps back here.
struct JpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Back;
  char Message[JMSG_LENGTH_MAX];
  char Warning[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->Message);
  std::longjmp(errors->Back, 1);
}

void JpegOutputMessage(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  if (errors->Warning[0] == '\0') {
    (*info->err->format_message)(info, errors->Warning);
  }
}

struct JpegRead {
  bool Failed = false;   // libjpeg stopped with an error (Message)
  bool Started = false;  // the header was read and decompression started
  unsigned Width = 0;
  unsigned Height = 0;
  int Components = 0;
  long Warnings = 0;
};

// Reads the JPEG as the engine does: into RGB, then (when rows is given) every scanline, one
// at a time, each into its own row of rows (width x 3 bytes each). Kept free of C++ objects
// with destructors, because libjpeg's errors leave it by longjmp.
void ReadJpeg(std::string_view bytes, JpegErrors& errors, JpegRead& result, JSAMPLE* rows) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = JpegErrorExit;
  errors.Manager.output_message = JpegOutputMessage;
  errors.Message[0] = '\0';
  errors.Warning[0] = '\0';
  if (setjmp(errors.Back)) {
    result.Failed = true;
    result.Warnings = errors.Manager.num_warnings;
    jpeg_destroy_decompress(&info);
    return;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  result.Started = true;
  result.Width = info.output_width;
  result.Height = info.output_height;
  result.Components = info.output_components;
  if (rows != nullptr) {
    while (info.output_scanline < info.output_height) {
      JSAMPROW row[1] = {rows + std::size_t(info.output_scanline) * info.output_width * 3};
      jpeg_read_scanlines(&info, row, 1);
    }
    jpeg_finish_decompress(&info);
  }
  result.Warnings = errors.Manager.num_warnings;
  jpeg_destroy_decompress(&info);
}

LoadedImage LoadJpeg(const std::string& name, std::string_view bytes) {
  // First pass: the header only, to size the row buffer and to stop before decoding a
  // picture the engine would refuse or could not hold.
  JpegErrors errors{};
  JpegRead header;
  ReadJpeg(bytes, errors, header, nullptr);
  if (header.Failed && !header.Started) {
    return {Judged(ImageLoad::Skipped, std::string("Error: ") + errors.Message), {}};
  }
  LoadedImage image;
  ImageJudgement& judgement = image.Judged;
  judgement.Width = static_cast<int>(header.Width);
  judgement.Height = static_cast<int>(header.Height);
  const std::uint64_t pixels = std::uint64_t{header.Width} * header.Height;
  if (header.Width == 0 || header.Height == 0 || pixels > 0x1FFFFFFF || header.Components != 3) {
    judgement.Load = ImageLoad::Drops;
    judgement.Reason = "LoadJPG: " + name + " has an invalid image format: " +
                       std::to_string(header.Width) + "x" + std::to_string(header.Height) +
                       "*4=" + std::to_string(pixels * 4) +
                       ", components: " + std::to_string(header.Components);
    return image;
  }
  if (!FitsEngineMemory(judgement)) {
    return image;
  }
  // Second pass: every scanline, as the engine reads them.
  std::vector<JSAMPLE> rgb(std::size_t{header.Width} * header.Height * 3);
  JpegRead full;
  ReadJpeg(bytes, errors, full, rgb.data());
  if (full.Failed) {
    judgement.Load = ImageLoad::Skipped;
    judgement.Reason = std::string("Error: ") + errors.Message;
    return image;
  }
  judgement.Load = ImageLoad::Loads;
  if (full.Warnings > 0) {
    judgement.EndsEarly = true;
    judgement.Reason = errors.Warning;
  }
  Allocate(image);
  for (std::size_t i = 0, count = rgb.size() / 3; i < count; ++i) {
    std::copy_n(rgb.begin() + std::ptrdiff_t(i * 3), 3, image.Picture.Rgba.begin() + std::ptrdiff_t(i * 4));
    image.Picture.Rgba[i * 4 + 3] = 255;
  }
  return image;
}

// PNG, decoded in full by libpng into RGBA. The size is read first, so a picture the
// engine could not hold is judged before its pixels are decoded.
LoadedImage LoadPng(std::string_view bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    const std::string message = png.message;
    return {Judged(ImageLoad::Skipped, message.find("beyond end") != std::string::npos
                                           ? "the PNG data is cut short"
                                           : "not a PNG picture the game reads: " + message),
            {}};
  }
  LoadedImage image;
  image.Judged.Width = static_cast<int>(std::min<png_uint_32>(png.width, 0x7FFFFFFF));
  image.Judged.Height = static_cast<int>(std::min<png_uint_32>(png.height, 0x7FFFFFFF));
  if (!FitsEngineMemory(image.Judged)) {
    png_image_free(&png);
    return image;
  }
  png.format = PNG_FORMAT_RGBA;
  Allocate(image);
  if (!png_image_finish_read(&png, nullptr, image.Picture.Rgba.data(), 0, nullptr)) {
    image.Judged.Load = ImageLoad::Skipped;
    image.Judged.Reason = std::string("the PNG data cannot be decoded: ") + png.message;
    image.Picture = {};
    return image;
  }
  image.Judged.Load = ImageLoad::Loads;
  return image;
}

std::int32_t Little32(std::string_view bytes, std::size_t at) {
  return static_cast<std::int32_t>(Little16(bytes, at) | (std::uint32_t{Little16(bytes, at + 2)} << 16));
}

// The engine's BMP loader: a 54-byte header (and a 256-entry palette for 8 bits a pixel),
// then rows bottom row first, each read without the padding a BMP row has, so a picture
// whose rows are padded comes out skewed; a negative height (top row first) is taken as
// positive and the picture drawn upside down. Every failure stops the game.
LoadedImage LoadBmp(const std::string& name, std::string_view bytes) {
  LoadedImage image;
  const auto dropped = [&](std::string reason) {
    image.Judged.Load = ImageLoad::Drops;
    image.Judged.Reason = "LoadBMP: " + std::move(reason);
    image.Picture = {};
    return image;
  };
  const std::uint64_t length = bytes.size();
  if (length < 54) {
    return dropped("header too short (" + name + ")");
  }
  const std::uint32_t fileSize = static_cast<std::uint32_t>(Little32(bytes, 2));
  const std::uint32_t dataOffset = static_cast<std::uint32_t>(Little32(bytes, 10));
  const std::int32_t width = Little32(bytes, 18);
  std::int32_t height = Little32(bytes, 22);
  const unsigned bits = Little16(bytes, 28);
  const std::uint32_t compression = static_cast<std::uint32_t>(Little32(bytes, 30));
  if (bits == 8 && 54 + 1024 > length) {
    return dropped("header too short (" + name + ")");
  }
  if (dataOffset > length) {
    return dropped("invalid offset value in header (" + name + ")");
  }
  if (bytes[0] != 'B' && bytes[1] != 'M') {
    return dropped("only Windows-style BMP files supported (" + name + ")");
  }
  if (fileSize != length) {
    return dropped("header size does not match file size (" + std::to_string(fileSize) + " vs. " +
                   std::to_string(length) + ") (" + name + ")");
  }
  if (compression != 0) {
    return dropped("only uncompressed BMP files supported (" + name + ")");
  }
  if (bits < 8) {
    return dropped("monochrome and 4-bit BMP files not supported (" + name + ")");
  }
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return dropped("illegal pixel_size '" + std::to_string(bits) + "' in file '" + name + "'");
  }
  if (height < 0) {
    height = height == INT32_MIN ? INT32_MAX : -height;
  }
  const std::uint64_t pixels = std::uint64_t(std::max(width, 0)) * std::uint64_t(height);
  if (width <= 0 || height == 0 || pixels > 0x1FFFFFFF) {
    return dropped(name + " has an invalid image size");
  }
  if (dataOffset + pixels * bits / 8 > length) {
    return dropped(name + " has an invalid image size");
  }
  image.Judged.Width = width;
  image.Judged.Height = height;
  if (!FitsEngineMemory(image.Judged)) {
    return image;
  }
  Allocate(image);
  std::size_t at = dataOffset;
  std::uint8_t* out = image.Picture.Rgba.data();
  for (std::uint64_t i = 0; i < pixels; ++i, out += 4) {
    switch (bits) {
    case 8: {
      const std::size_t entry = 54 + 4 * std::size_t(Byte(bytes, at++));
      out[0] = static_cast<std::uint8_t>(Byte(bytes, entry + 2));
      out[1] = static_cast<std::uint8_t>(Byte(bytes, entry + 1));
      out[2] = static_cast<std::uint8_t>(Byte(bytes, entry));
      out[3] = 255;
      break;
    }
    case 16: {
      // 5 bits each of red, green and blue.
      const unsigned pixel = Little16(bytes, at);
      at += 2;
      out[0] = static_cast<std::uint8_t>((pixel >> 10 & 31) << 3);
      out[1] = static_cast<std::uint8_t>((pixel >> 5 & 31) << 3);
      out[2] = static_cast<std::uint8_t>((pixel & 31) << 3);
      out[3] = 255;
      break;
    }
    default:
      TgaPixel(bytes, at, bits, out);
      at += bits / 8;
    }
  }
  FlipRows(image.Picture);
  image.Judged.Load = ImageLoad::Loads;
  return image;
}

// The engine's PCX loader: 8 bits a pixel in one plane, run-length coded, its palette in
// the last 768 bytes, the size taken from the header's last column and row, under 1024 a
// side. Anything else loads no picture, and the engine tries the next image type.
LoadedImage LoadPcx(const std::string& name, std::string_view bytes) {
  const auto skipped = [&](std::string reason) {
    return LoadedImage{Judged(ImageLoad::Skipped, std::move(reason)), {}};
  };
  if (bytes.size() < 128) {
    return skipped("not a PCX file the game reads (" + name + ")");
  }
  const int width = int(Little16(bytes, 8)) + 1;
  const int height = int(Little16(bytes, 10)) + 1;
  const unsigned bits = Byte(bytes, 3);
  if (Byte(bytes, 0) != 0x0A || Byte(bytes, 1) != 5 || Byte(bytes, 2) != 1 || Byte(bytes, 65) != 1 ||
      bits != 8 || width >= 1024 || height >= 1024) {
    return skipped("Bad or unsupported pcx file " + name + " (" + std::to_string(width) + "x" +
                   std::to_string(height) + "@" + std::to_string(bits) + ")");
  }
  if (bytes.size() < 128 + 768) {
    return skipped("PCX file " + name + " was malformed");
  }
  LoadedImage image;
  image.Judged.Width = width;
  image.Judged.Height = height;
  const std::size_t palette = bytes.size() - 768;
  std::vector<std::uint8_t> indexes(std::size_t(width) * std::size_t(height));
  std::size_t at = 128;
  std::size_t filled = 0;
  while (filled < indexes.size() && at < palette) {
    unsigned value = Byte(bytes, at++);
    std::size_t run = 1;
    if ((value & 0xC0) == 0xC0) {
      run = value & 0x3F;
      if (at >= palette) {
        break;
      }
      value = Byte(bytes, at++);
    }
    for (; run > 0 && filled < indexes.size(); --run) {
      indexes[filled++] = static_cast<std::uint8_t>(value);
    }
  }
  if (filled < indexes.size()) {
    return skipped("PCX file " + name + " was malformed");
  }
  if (!FitsEngineMemory(image.Judged)) {
    return image;
  }
  Allocate(image);
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    const std::size_t entry = palette + 3 * std::size_t(indexes[i]);
    for (std::size_t c = 0; c < 3; ++c) {
      image.Picture.Rgba[i * 4 + c] = static_cast<std::uint8_t>(Byte(bytes, entry + c));
    }
    image.Picture.Rgba[i * 4 + 3] = 255;
  }
  image.Judged.Load = ImageLoad::Loads;
  return image;
}

} // namespace

bool IsImageExtension(std::string_view extension) {
  const std::string lower = AsciiLower(extension);
  return lower == "tga" || lower == "jpg" || lower == "jpeg" || lower == "png" || lower == "pcx" ||
         lower == "bmp";
}

LoadedImage LoadImage(std::string_view fileName, std::string_view bytes) {
  const std::string name(fileName);
  const std::string extension = ExtensionOf(fileName);
  if (extension == "tga") {
    return LoadTga(name, bytes);
  }
  if (extension == "jpg" || extension == "jpeg") {
    return LoadJpeg(name, bytes);
  }
  if (extension == "png") {
    return LoadPng(bytes);
  }
  if (extension == "bmp") {
    return LoadBmp(name, bytes);
  }
  if (extension == "pcx") {
    return LoadPcx(name, bytes);
  }
  return {Judged(ImageLoad::Skipped, "the game has no image loader for this file type"), {}};
}

ImageJudgement JudgeImage(std::string_view fileName, std::string_view bytes) {
  return LoadImage(fileName, bytes).Judged;
}

EnginePicture UploadedPicture(const EnginePicture& in) {
  const auto roundDown = [](int side) {
    int power = 1;
    while (power * 2 <= side) {
      power *= 2;
    }
    return power;
  };
  const int width = roundDown(in.Width);
  const int height = roundDown(in.Height);
  if (in.empty() || (width == in.Width && height == in.Height)) {
    return in;
  }
  EnginePicture out;
  out.Width = width;
  out.Height = height;
  out.Rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  // Each output pixel averages four source pixels: in columns at a quarter and three
  // quarters of its source step (16.16 fixed point), in rows likewise.
  const std::int64_t step = std::int64_t(in.Width) * 0x10000 / width;
  std::vector<std::size_t> left(static_cast<std::size_t>(width));
  std::vector<std::size_t> right(static_cast<std::size_t>(width));
  std::int64_t fraction = step >> 2;
  for (int i = 0; i < width; ++i, fraction += step) {
    left[std::size_t(i)] = std::size_t(4 * (fraction >> 16));
  }
  fraction = 3 * (step >> 2);
  for (int i = 0; i < width; ++i, fraction += step) {
    right[std::size_t(i)] = std::size_t(4 * (fraction >> 16));
  }
  const std::size_t stride = std::size_t(in.Width) * 4;
  std::uint8_t* pixel = out.Rgba.data();
  for (int i = 0; i < height; ++i) {
    const std::uint8_t* upper = in.Rgba.data() + stride * std::size_t((i + 0.25) * in.Height / height);
    const std::uint8_t* lower = in.Rgba.data() + stride * std::size_t((i + 0.75) * in.Height / height);
    for (int j = 0; j < width; ++j) {
      const std::size_t a = left[std::size_t(j)];
      const std::size_t b = right[std::size_t(j)];
      for (std::size_t c = 0; c < 4; ++c) {
        *pixel++ = static_cast<std::uint8_t>((upper[a + c] + upper[b + c] + lower[a + c] + lower[b + c]) >> 2);
      }
    }
  }
  return out;
}

EnginePicture HalvedPicture(const EnginePicture& in) {
  if (in.Width <= 1 && in.Height <= 1) {
    return in;
  }
  EnginePicture out;
  out.Width = std::max(in.Width / 2, 1);
  out.Height = std::max(in.Height / 2, 1);
  out.Rgba.resize(std::size_t(out.Width) * std::size_t(out.Height) * 4);
  const std::size_t row = std::size_t(in.Width) * 4;
  std::uint8_t* pixel = out.Rgba.data();
  if (in.Width == 1 || in.Height == 1) {
    // A line of pixels: neighbours in pairs along it.
    const std::uint8_t* source = in.Rgba.data();
    for (int i = 0; i < out.Width * out.Height; ++i, source += 8) {
      for (std::size_t c = 0; c < 4; ++c) {
        *pixel++ = static_cast<std::uint8_t>((source[c] + source[4 + c]) >> 1);
      }
    }
    return out;
  }
  for (int i = 0; i < out.Height; ++i) {
    const std::uint8_t* upper = in.Rgba.data() + row * std::size_t(2 * i);
    const std::uint8_t* lower = upper + row;
    for (int j = 0; j < out.Width; ++j, upper += 8, lower += 8) {
      for (std::size_t c = 0; c < 4; ++c) {
        *pixel++ = static_cast<std::uint8_t>(
            (upper[c] + upper[4 + c] + lower[c] + lower[4 + c]) >> 2);
      }
    }
  }
  return out;
}

bool StopsTheGame(const ImageJudgement& judged) {
  return judged.Load == ImageLoad::Drops || judged.Load == ImageLoad::Quits;
}

std::string GameStopSentence(const ImageJudgement& judged) {
  return "the game stops with \"" + judged.Reason + "\" and " +
         (judged.Load == ImageLoad::Quits ? "quits" : "drops to the menu");
}

} // namespace vendrimoor
