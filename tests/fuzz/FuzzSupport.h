#pragma once

// Shared by the fuzz targets: the input as bytes, a property check that stops the run
// loudly, and a working directory for targets that read and write real files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace vendrimoor::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Stops with a message when a property of a reader does not hold: libFuzzer keeps the
// input as a finding, and the replay test fails.
inline void Check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
  }
}

// The input cut at each separator; at most `parts` pieces, the last one holding the rest.
inline std::vector<std::string_view> Split(std::string_view bytes, std::string_view separator,
                                           std::size_t parts) {
  std::vector<std::string_view> pieces;
  while (pieces.size() + 1 < parts) {
    const auto at = bytes.find(separator);
    if (at == std::string_view::npos) {
      break;
    }
    pieces.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + separator.size());
  }
  pieces.push_back(bytes);
  return pieces;
}

// A directory of this process's own below the system's temporary directory, made on first
// use and removed when the process ends normally.
class WorkDirectory {
public:
  static const std::filesystem::path& Path() {
    static const WorkDirectory directory;
    return directory.path_;
  }

  // Removes everything in it.
  static void Empty() {
    for (const auto& entry : std::filesystem::directory_iterator(Path())) {
      std::filesystem::remove_all(entry.path());
    }
  }

private:
  WorkDirectory()
    : path_(std::filesystem::temp_directory_path() /
            ("vendrimoor-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path path_;
};

// Writes bytes to a file, replacing it.
inline void PutFile(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Check(file != nullptr, "the working directory cannot be written");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  Check(std::fclose(file) == 0 && written, "the working directory cannot be written");
}

} // namespace vendrimoor::fuzz
