/*
 * Turns file bytes into a Picture. PNG, found by its signature, goes through Qt's reader with its
 * size checked from the header first. JPEG and TGA go through the PictureReaders decoders, whose
 * sink here allocates a QImage of the matching format and hands back its rows. LoadPicture refuses
 * directories and oversized files, then reads the whole file into one buffer. Every failure comes
 * back as a Picture with a null image and a reason.
 */
#include "platform/PictureDecoder.h"

#include "platform/FileError.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>
#include <fstream>
#include <memory>
#include <system_error>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

Picture Failure(std::string reason) {
  return Picture{QImage(), std::move(reason)};
}

QImage::Format FormatOf(PixelLayout layout) {
  switch (layout) {
  case PixelLayout::Grey8:
    return QImage::Format_Grayscale8;
  case PixelLayout::Bgr24:
    return QImage::Format_BGR888;
  case PixelLayout::Rgb24:
    return QImage::Format_RGB888;
  case PixelLayout::Bgra32:
    // ARGB32 is a native-endian 0xAARRGGBB word: blue, green, red, alpha bytes on a
    // little-endian machine. Elsewhere the bytes go into RGBA8888 and swap below.
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? QImage::Format_ARGB32 : QImage::Format_RGBA8888;
  }
  return QImage::Format_Invalid;
}

} // namespace

namespace {

bool LooksLikePng(std::string_view bytes) {
  // An input shorter than eight bytes gives a shorter view, which never matches.
  return bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

// PNG through Qt's own reader, the size checked before a pixel is decoded.
Picture DecodePng(std::string_view bytes) {
  // The header's size (IHDR, the first chunk), read before the reader allocates anything.
  if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
    const auto word = [&](std::size_t at) {
      return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.data() + at));
    };
    // IHDR holds width then height as big-endian 32-bit words. For example, 4096 by 4097 gives
    // 16,781,312 pixels and is refused before Qt allocates anything.
    const std::int64_t width = word(16), height = word(20);
    if (width * height > MaxPicturePixels) {
      return Failure(TooManyPixels(width, height));
    }
  }
  // fromRawData wraps the caller's bytes without copying, so bytes must outlive the reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // size() reads only the header; this second check covers files whose first chunk was not where
  // the quick check looked.
  const QSize size = reader.size();
  if (!size.isValid()) {
    return Failure("not a PNG picture that can be read (" + reader.errorString().toStdString() + ")");
  }
  if (std::int64_t{size.width()} * size.height() > MaxPicturePixels) {
    return Failure(TooManyPixels(size.width(), size.height()));
  }
  QImage image = reader.read();
  if (image.isNull()) {
    return Failure("the PNG picture is damaged (" + reader.errorString().toStdString() + ")");
  }
  return Picture{std::move(image), {}};
}

} // namespace

Picture DecodePicture(std::string_view bytes) {
  if (LooksLikePng(bytes)) {
    return DecodePng(bytes);
  }
  QImage image;
  PixelLayout decoded = PixelLayout::Rgb24;
  // The decoder calls this once. It records the layout for the swap below. It returns empty rows
  // when the QImage could not be allocated, and the decoder reports that as too little memory.
  const PixelSink sink = [&](int width, int height, PixelLayout layout) -> PixelRows {
    decoded = layout;
    image = QImage(width, height, FormatOf(layout));
    if (image.isNull()) {
      return {};
    }
    return {image.bits(), static_cast<std::size_t>(image.bytesPerLine())};
  };
  std::string error = LooksLikeJpeg(bytes) ? DecodeJpeg(bytes, sink) : DecodeTga(bytes, sink);
  if (!error.empty()) {
    return Failure(std::move(error));
  }
  // On a big-endian machine, Bgra32 bytes went into RGBA8888 in B, G, R, A order; rgbSwapped
  // exchanges red and blue.
  if (decoded == PixelLayout::Bgra32 && Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
    image = std::move(image).rgbSwapped();
  }
  return Picture{std::move(image), {}};
}

Picture LoadPicture(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec) {
    return Failure(ec.message());
  }
  if (fs::is_directory(status)) {
    return Failure("is a directory");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Failure(SystemReason(errno));
  }
  const auto size = fs::file_size(path, ec);
  if (ec) {
    return Failure(ec.message());
  }
  if (size > MaxPictureFileBytes) {
    return Failure("the file is " + std::to_string(size) + " bytes, more than a picture that "
                   "can be shown takes (at most " + std::to_string(MaxPictureFileBytes) + ")");
  }
  // Not zero-filled: the read fills it, once.
  const auto length = static_cast<std::size_t>(size);
  const auto bytes = std::make_unique_for_overwrite<char[]>(length);
  in.read(bytes.get(), static_cast<std::streamsize>(length));
  // A short read: bad() means the stream failed, with errno as the reason; otherwise the file
  // ended before the size measured above.
  if (static_cast<std::size_t>(in.gcount()) != length) {
    return Failure(in.bad() ? SystemReason(errno) : "the file became shorter while it was read");
  }
  return DecodePicture(std::string_view(bytes.get(), length));
}

} // namespace vendrimoor
