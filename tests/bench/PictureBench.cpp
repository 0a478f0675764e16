// Times file-to-picture decoding side by side in one process: our LoadPicture against the
// decoding library alone (stb_image for TGA, as the earlier decoder; libjpeg-turbo for
// JPEG, read into memory and decoded with its plain API), each repeated and the best time
// kept. Run by scripts/bench-picture; not a test.
//   picture_bench RUNS FILE...

#include "platform/PictureDecoder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_LINEAR
#define STBI_NO_HDR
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

namespace {

using Clock = std::chrono::steady_clock;

// stb_image alone: file to pixels, reading the file its own way.
bool StbAlone(const char* path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path, &width, &height, &channels, 0);
  const bool ok = pixels != nullptr;
  stbi_image_free(pixels);
  return ok;
}

// libjpeg-turbo alone: the file read whole, then decoded to RGB rows with the plain API.
bool LibjpegAlone(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  if (!read) {
    return false;
  }
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const std::size_t line = std::size_t{info.output_width} * 3;
  std::unique_ptr<unsigned char[]> pixels(new unsigned char[line * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.get() + info.output_scanline * line;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

template <typename Run>
double BestMilliseconds(int runs, Run&& run) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    if (!run()) {
      std::fprintf(stderr, "decoding failed\n");
      std::exit(1);
    }
    const std::chrono::duration<double, std::milli> took = Clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_bench RUNS FILE...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::printf("%-28s %10s %12s %14s %7s\n", "picture", "ours (ms)", "library", "library (ms)",
              "ratio");
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const bool jpeg = path.ends_with(".jpg");
    // Interleaved, so that both see the same machine.
    double ours = 1e30;
    double library = 1e30;
    for (int round = 0; round < runs; ++round) {
      ours = std::min(ours, BestMilliseconds(1, [&] { return vendrimoor::LoadPicture(path).ok(); }));
      library = std::min(library, BestMilliseconds(1, [&] {
                           return jpeg ? LibjpegAlone(path.c_str()) : StbAlone(path.c_str());
                         }));
    }
    const auto slash = path.find_last_of('/');
    std::printf("%-28s %10.2f %12s %14.2f %7.2f\n", path.substr(slash + 1).c_str(), ours,
                jpeg ? "libjpeg-turbo" : "stb_image", library, ours / library);
  }
  return 0;
}
