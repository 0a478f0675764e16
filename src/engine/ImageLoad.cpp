#include "engine/ImageLoad.h"

#include "state/AsciiCase.h"

#include <cstddef>
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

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

std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  return (std::uint32_t{Byte(bytes, at)} << 24) | (Byte(bytes, at + 1) << 16) |
         (Byte(bytes, at + 2) << 8) | Byte(bytes, at + 3);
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

// The engine's TGA loader, step by step, in its order: header, size, memory, pixel data.
ImageJudgement JudgeTga(const std::string& name, std::string_view bytes) {
  if (bytes.size() < 18) {
    return Judged(ImageLoad::Drops, "LoadTGA: header too short (" + name + ")");
  }
  const unsigned idLength = Byte(bytes, 0);
  const unsigned colormapType = Byte(bytes, 1);
  const unsigned type = Byte(bytes, 2);
  const unsigned width = Little16(bytes, 12);
  const unsigned height = Little16(bytes, 14);
  const unsigned pixelSize = Byte(bytes, 16);
  const unsigned attributes = Byte(bytes, 17);

  if (type != 2 && type != 10 && type != 3) {
    return Judged(ImageLoad::Drops,
                  "LoadTGA: Only type 2 (RGB), 3 (gray), and 10 (RGB) TGA images supported");
  }
  if (colormapType != 0) {
    return Judged(ImageLoad::Drops, "LoadTGA: colormaps not supported");
  }
  if (pixelSize != 32 && pixelSize != 24 && type != 3) {
    return Judged(ImageLoad::Drops, "LoadTGA: Only 32 or 24 bit images supported (no colormaps)");
  }
  if (width == 0 || height == 0 || std::uint64_t{width} * height * 4 > 0x7FFFFFFF) {
    return Judged(ImageLoad::Drops, "LoadTGA: " + name + " has an invalid image size");
  }

  ImageJudgement judgement;
  judgement.Width = static_cast<int>(width);
  judgement.Height = static_cast<int>(height);
  judgement.TopDown = (attributes & 0x20) != 0;
  if (!FitsEngineMemory(judgement)) {
    return judgement;
  }

  const auto dropped = [&](std::string reason) {
    judgement.Load = ImageLoad::Drops;
    judgement.Reason = std::move(reason);
    return judgement;
  };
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
  } else {
    // Run-length packets until every pixel is filled; a packet that would read past the
    // end of the file stops the game, even when the picture is complete before its end.
    const std::uint64_t pixelBytes = pixelSize / 8;
    std::uint64_t filled = 0;
    while (filled < pixels) {
      if (at + 1 > size) {
        return dropped(truncated);
      }
      const unsigned header = Byte(bytes, static_cast<std::size_t>(at));
      ++at;
      const std::uint64_t count = 1 + (header & 0x7F);
      const std::uint64_t data = (header & 0x80) ? pixelBytes : pixelBytes * count;
      if (at + data > size) {
        return dropped(truncated);
      }
      at += data;
      filled += count;
    }
  }
  judgement.Load = ImageLoad::Loads;
  return judgement;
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

// Reads the JPEG as the engine does: into RGB, then (when row is given) every scanline, one
// at a time into row. Kept free of C++ objects with destructors, because libjpeg's errors
// leave it by longjmp.
void ReadJpeg(std::string_view bytes, JpegErrors& errors, JpegRead& result, JSAMPLE* row) {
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
  if (row != nullptr) {
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {row};
      jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
  }
  result.Warnings = errors.Manager.num_warnings;
  jpeg_destroy_decompress(&info);
}

ImageJudgement JudgeJpeg(const std::string& name, std::string_view bytes) {
  // First pass: the header only, to size the row buffer and to stop before decoding a
  // picture the engine would refuse or could not hold.
  JpegErrors errors{};
  JpegRead header;
  ReadJpeg(bytes, errors, header, nullptr);
  if (header.Failed && !header.Started) {
    return Judged(ImageLoad::Skipped, std::string("Error: ") + errors.Message);
  }
  ImageJudgement judgement;
  judgement.Width = static_cast<int>(header.Width);
  judgement.Height = static_cast<int>(header.Height);
  const std::uint64_t pixels = std::uint64_t{header.Width} * header.Height;
  if (header.Width == 0 || header.Height == 0 || pixels > 0x1FFFFFFF || header.Components != 3) {
    judgement.Load = ImageLoad::Drops;
    judgement.Reason = "LoadJPG: " + name + " has an invalid image format: " +
                       std::to_string(header.Width) + "x" + std::to_string(header.Height) +
                       "*4=" + std::to_string(pixels * 4) +
                       ", components: " + std::to_string(header.Components);
    return judgement;
  }
  if (!FitsEngineMemory(judgement)) {
    return judgement;
  }
  // Second pass: every scanline, as the engine reads them.
  std::string row(std::size_t{header.Width} * 3, '\0');
  JpegRead full;
  ReadJpeg(bytes, errors, full, reinterpret_cast<JSAMPLE*>(row.data()));
  if (full.Failed) {
    judgement.Load = ImageLoad::Skipped;
    judgement.Reason = std::string("Error: ") + errors.Message;
    return judgement;
  }
  judgement.Load = ImageLoad::Loads;
  if (full.Warnings > 0) {
    judgement.EndsEarly = true;
    judgement.Reason = errors.Warning;
  }
  return judgement;
}

// PNG: the signature, a header chunk first, the chunks inside the file, image data and
// an end chunk. The pixel data itself is not decompressed.
ImageJudgement JudgePng(std::string_view bytes) {
  constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 8 + 25 || bytes.substr(0, 8) != Signature ||
      bytes.substr(12, 4) != "IHDR" || Big32(bytes, 8) != 13) {
    return Judged(ImageLoad::Skipped, "not a PNG file");
  }
  ImageJudgement judgement;
  const std::uint32_t width = Big32(bytes, 16);
  const std::uint32_t height = Big32(bytes, 20);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
    return Judged(ImageLoad::Skipped, "the PNG header gives no usable size");
  }
  bool data = false;
  std::uint64_t at = 8;
  while (true) {
    if (at + 12 > bytes.size()) {
      return Judged(ImageLoad::Skipped, "the PNG data is cut short");
    }
    const std::uint64_t length = Big32(bytes, static_cast<std::size_t>(at));
    const std::string_view type = bytes.substr(static_cast<std::size_t>(at) + 4, 4);
    if (at + 12 + length > bytes.size()) {
      return Judged(ImageLoad::Skipped, "the PNG data is cut short");
    }
    data = data || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") {
      break;
    }
  }
  if (!data) {
    return Judged(ImageLoad::Skipped, "the PNG file holds no image data");
  }
  judgement.Width = static_cast<int>(width);
  judgement.Height = static_cast<int>(height);
  if (FitsEngineMemory(judgement)) {
    judgement.Load = ImageLoad::Loads;
  }
  return judgement;
}

// BMP and PCX: the header's size only.
ImageJudgement JudgeHeaderOnly(std::string_view extension, std::string_view bytes) {
  ImageJudgement judgement;
  long width = 0;
  long height = 0;
  if (extension == "bmp" && bytes.size() >= 26 && bytes.substr(0, 2) == "BM") {
    const auto little32 = [&](std::size_t at) {
      return static_cast<std::int32_t>(Little16(bytes, at) | (std::uint32_t{Little16(bytes, at + 2)} << 16));
    };
    width = little32(18);
    height = little32(22);
    height = height < 0 ? -height : height;
  } else if (extension == "pcx" && bytes.size() >= 128 && Byte(bytes, 0) == 0x0A) {
    width = long(Little16(bytes, 8)) - long(Little16(bytes, 4)) + 1;
    height = long(Little16(bytes, 10)) - long(Little16(bytes, 6)) + 1;
  }
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
    return Judged(ImageLoad::Skipped, "not a " + AsciiLower(extension) + " picture the game reads");
  }
  judgement.Width = static_cast<int>(width);
  judgement.Height = static_cast<int>(height);
  if (FitsEngineMemory(judgement)) {
    judgement.Load = ImageLoad::Loads;
  }
  return judgement;
}

} // namespace

bool IsImageExtension(std::string_view extension) {
  const std::string lower = AsciiLower(extension);
  return lower == "tga" || lower == "jpg" || lower == "jpeg" || lower == "png" || lower == "pcx" ||
         lower == "bmp";
}

ImageJudgement JudgeImage(std::string_view fileName, std::string_view bytes) {
  const std::string name(fileName);
  const std::string extension = ExtensionOf(fileName);
  if (extension == "tga") {
    return JudgeTga(name, bytes);
  }
  if (extension == "jpg" || extension == "jpeg") {
    return JudgeJpeg(name, bytes);
  }
  if (extension == "png") {
    return JudgePng(bytes);
  }
  if (extension == "bmp" || extension == "pcx") {
    return JudgeHeaderOnly(extension, bytes);
  }
  return Judged(ImageLoad::Skipped, "the game has no image loader for this file type");
}

} // namespace vendrimoor
