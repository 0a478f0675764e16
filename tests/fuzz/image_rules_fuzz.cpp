// Pictures someone sent, judged by the engine's loader rules as the skin check judges them:
// TGA headers and run-length packets, JPEG through libjpeg, PNG chunks, BMP and PCX headers.
//
// Input: one byte that chooses the file name's extension, then the picture's bytes.

#include "FuzzSupport.h"
#include "engine/ImageLoad.h"

namespace fuzz = vendrimoor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  static const char* const Names[] = {"a.tga", "a.jpg", "a.jpeg", "a.png", "a.bmp", "a.pcx", "a.gif"};
  const auto bytes = fuzz::Bytes(data + 1, size - 1);
  const auto judged = vendrimoor::JudgeImage(Names[data[0] % 7], bytes);
  fuzz::Check(judged.Width >= 0 && judged.Height >= 0, "a negative size");
  if (judged.Load == vendrimoor::ImageLoad::Loads) {
    fuzz::Check(judged.Width > 0 && judged.Height > 0, "a picture that loads has no size");
    fuzz::Check(std::uint64_t(judged.Width) * std::uint64_t(judged.Height) * 4 <=
                    vendrimoor::MaxDecodedImageBytes,
                "a picture that loads does not fit the engine's memory");
  } else {
    fuzz::Check(!judged.Reason.empty(), "a picture that does not load has no reason");
  }
  return 0;
}
