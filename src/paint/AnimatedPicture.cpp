/*
 * Encodes frames as a lossless, endlessly looping animated WebP with libwebp's animation encoder.
 * The canvas takes the first frame's size. Each frame is converted to RGBA, imported into a
 * WebPPicture and added at a timestamp that grows by frameMilliseconds. A closing null frame then
 * sets how long the last frame lasts, and the encoder assembles the bytes. Each libwebp failure
 * becomes an AnimationError.
 */
#include "paint/AnimatedPicture.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>

namespace vendrimoor {

std::string EncodeAnimatedWebP(const std::vector<QImage>& frames, int frameMilliseconds) {
  if (frames.empty() || frameMilliseconds <= 0) {
    throw AnimationError("an animation needs frames and a frame time");
  }
  const int width = frames.front().width();
  const int height = frames.front().height();
  WebPAnimEncoderOptions options;
  // The option and config initialisers fail when the library's version does not match its headers,
  // hence that message.
  if (!WebPAnimEncoderOptionsInit(&options)) {
    throw AnimationError("libwebp does not match its headers");
  }
  options.anim_params.loop_count = 0; // forever
  // The unique_ptr deletes the encoder on every throw below as well as on return.
  const std::unique_ptr<WebPAnimEncoder, decltype(&WebPAnimEncoderDelete)> encoder(
      WebPAnimEncoderNew(width, height, &options), WebPAnimEncoderDelete);
  if (!encoder) {
    throw AnimationError("libwebp cannot make an animation of " + std::to_string(width) + "x" +
                         std::to_string(height));
  }
  WebPConfig config;
  if (!WebPConfigInit(&config)) {
    throw AnimationError("libwebp does not match its headers");
  }
  config.lossless = 1;
  // Three frames at 100 ms are added at 0, 100 and 200, and the end mark below at 300.
  int timestamp = 0;
  for (const QImage& frame : frames) {
    if (frame.size() != frames.front().size()) {
      throw AnimationError("the frames of an animation differ in size");
    }
    // RGBA8888 stores bytes in the R, G, B, A order WebPPictureImportRGBA reads, and bytesPerLine
    // passes any row padding as the stride.
    const QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) {
      throw AnimationError("libwebp does not match its headers");
    }
    // use_argb keeps the frame in ARGB for lossless encoding, so alpha is not lost to a YUV
    // conversion.
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    const bool imported =
        WebPPictureImportRGBA(&picture, rgba.constBits(), static_cast<int>(rgba.bytesPerLine())) != 0;
    const bool added = imported && WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config) != 0;
    // Freed before any throw, so the buffer the import allocated is released whether the frame was
    // added or not.
    WebPPictureFree(&picture);
    if (!added) {
      throw AnimationError(std::string("libwebp cannot add a frame: ") +
                           WebPAnimEncoderGetError(encoder.get()));
    }
    timestamp += frameMilliseconds;
  }
  // The end of the last frame.
  if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) {
    throw AnimationError(std::string("libwebp cannot end the animation: ") +
                         WebPAnimEncoderGetError(encoder.get()));
  }
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder.get(), &data)) {
    throw AnimationError(std::string("libwebp cannot assemble the animation: ") +
                         WebPAnimEncoderGetError(encoder.get()));
  }
  // Copied into the string before WebPDataClear frees libwebp's buffer.
  std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
  WebPDataClear(&data);
  return bytes;
}

} // namespace vendrimoor
