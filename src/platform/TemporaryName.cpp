/*
 * Builds hidden sibling names from the target's file name, a kind, the process id and a
 * per-process counter.
 */
#include "platform/TemporaryName.h"

#include <atomic>
#include <string>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace vendrimoor {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path, std::string_view kind) {
  static std::atomic<unsigned> counter{0};
  // For /a/skin.cfg, kind new and process 42, this gives /a/.skin.cfg.new-42-0, then -1 on the
  // next call.
  return path.parent_path() / ("." + path.filename().string() + "." + std::string(kind) + "-" +
                               std::to_string(getpid()) + "-" + std::to_string(counter++));
}

} // namespace vendrimoor
