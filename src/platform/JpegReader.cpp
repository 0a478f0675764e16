// JPEG on libjpeg-turbo, set up as the game sets it up (output converted to RGB), with these
// differences: its warnings about corrupt or missing data are errors, so that a damaged
// file is refused rather than shown in part; and the work is bounded before decoding
// (pixel budget, file size, number of progressive scans, libjpeg's own memory).
//
// libjpeg reports errors by calling error_exit, which must not return. Ours longjmps back
// into JpegSession::Run. Only libjpeg's frames and the trivially destructible lambdas passed
// to Run lie between, so no destructor is skipped; objects that own memory (the caller's
// rows) live outside Run.

#include "platform/PictureReaders.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

namespace vendrimoor {

namespace {

// A progressive JPEG with very many scans makes the decoder pass over the whole picture
// again and again; real encoders write about ten.
constexpr int MaxScans = 100;

// libjpeg's own working memory (the coefficients of a progressive picture), beyond the
// rows it decodes into: three full-resolution components of the largest picture take 96 MB.
constexpr long MaxWorkingMemory = 256L << 20;

struct JpegErrors {
  jpeg_error_mgr Manager; // first, so that libjpeg's pointer to it is a pointer to this
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void Fail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

// Warnings (level -1) about the picture's data are errors; those about metadata the wizard
// does not use are passed over, as are trace messages (levels 0 and up).
void Warn(j_common_ptr info, int level) {
  if (level >= 0) {
    return;
  }
  switch (info->err->msg_code) {
  case JWRN_ADOBE_XFORM:
  case JWRN_JFIF_MAJOR:
  case JWRN_BOGUS_ICC:
    return;
  default:
    Fail(info);
  }
}

void Quiet(j_common_ptr) {}

void CountScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->progressive_mode && decompress->input_scan_number > MaxScans) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->Message, sizeof errors->Message,
                  "the progressive JPEG has more than %d scans", MaxScans);
    std::longjmp(errors->Jump, 1);
  }
}

class JpegSession {
public:
  JpegSession() {
    Info.err = jpeg_std_error(&errors_.Manager);
    errors_.Manager.error_exit = Fail;
    errors_.Manager.emit_message = Warn;
    errors_.Manager.output_message = Quiet;
    progress_.progress_monitor = CountScans;
  }
  ~JpegSession() { jpeg_destroy_decompress(&Info); } // safe also when never created
  JpegSession(const JpegSession&) = delete;
  JpegSession& operator=(const JpegSession&) = delete;

  void Create(std::string_view bytes) {
    jpeg_create_decompress(&Info);
    Info.mem->max_memory_to_use = MaxWorkingMemory;
    Info.progress = &progress_;
    jpeg_mem_src(&Info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
  }

  // Runs libjpeg calls; false when libjpeg gave up, with Reason() saying why.
  template <typename Steps>
  bool Run(Steps&& steps) {
    if (setjmp(errors_.Jump) != 0) {
      return false;
    }
    steps();
    return true;
  }

  std::string Reason() const { return std::string("damaged JPEG picture: ") + errors_.Message; }

  jpeg_decompress_struct Info{};

private:
  JpegErrors errors_;
  jpeg_progress_mgr progress_{};
};

// A Huffman-coded picture spends at least one bit on each 8x8 block of each component (its
// DC code), so a file shorter than that cannot hold the picture its header declares.
bool TooShortForItsBlocks(const jpeg_decompress_struct& info, std::size_t fileBytes) {
  if (info.arith_code) {
    return false; // arithmetic coding can spend less than a bit on a block
  }
  std::uint64_t mostBlocks = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const auto& component = info.comp_info[c];
    const auto blocks =
        std::uint64_t{component.width_in_blocks} * std::uint64_t{component.height_in_blocks};
    mostBlocks = blocks > mostBlocks ? blocks : mostBlocks;
  }
  return std::uint64_t{fileBytes} * 8 < mostBlocks;
}

} // namespace

std::string DecodeJpeg(std::string_view bytes, const PixelSink& sink) {
  JpegSession session;
  if (!session.Run([&] {
        session.Create(bytes);
        jpeg_read_header(&session.Info, TRUE);
      })) {
    return session.Reason();
  }
  jpeg_decompress_struct& info = session.Info;
  const std::int64_t width = info.image_width;
  const std::int64_t height = info.image_height;
  if (width == 0 || height == 0) {
    return "the picture has no pixels";
  }
  if (width * height > MaxPicturePixels) {
    return TooManyPixels(width, height);
  }
  // Grey and colour (YCbCr or RGB) convert to RGB; four components (CMYK, YCCK) do not, and
  // the game refuses them too.
  if (info.num_components != 1 && info.num_components != 3) {
    return "a JPEG with " + std::to_string(info.num_components) +
           " colour components (such as CMYK), which the game does not read";
  }
  if (TooShortForItsBlocks(info, bytes.size())) {
    return "the file is too short for the " + std::to_string(width) + " by " +
           std::to_string(height) + " pixels its header declares: it is truncated or damaged";
  }
  info.out_color_space = JCS_RGB;

  const PixelRows rows = sink(static_cast<int>(width), static_cast<int>(height), PixelLayout::Rgb24);
  if (rows.First == nullptr) {
    return "not enough memory for a picture of " + std::to_string(width) + " by " +
           std::to_string(height) + " pixels";
  }
  bool stalled = false;
  if (!session.Run([&] {
        jpeg_start_decompress(&info);
        constexpr JDIMENSION Batch = 8;
        JSAMPROW batch[Batch];
        while (info.output_scanline < info.output_height) {
          const JDIMENSION first = info.output_scanline;
          const JDIMENSION count =
              info.output_height - first < Batch ? info.output_height - first : Batch;
          for (JDIMENSION i = 0; i < count; ++i) {
            batch[i] = rows.First + (first + i) * rows.BytesPerLine;
          }
          if (jpeg_read_scanlines(&info, batch, count) == 0) {
            stalled = true; // cannot happen with data in memory; guards against a loop
            return;
          }
        }
        jpeg_finish_decompress(&info);
      })) {
    return session.Reason();
  }
  if (stalled || info.output_width != info.image_width) {
    return "damaged JPEG picture: the decoder stopped early";
  }
  return {};
}

} // namespace vendrimoor
