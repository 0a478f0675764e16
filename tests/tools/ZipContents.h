#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor::test {

// One entry of a zip archive as stored.
struct ZipEntry {
  std::string name;
  std::string bytes;
  int method = 0; // compression method, 8 for deflate

  bool operator==(const ZipEntry&) const = default;
};

// The entries of an archive in their stored order. Throws std::runtime_error when the
// archive cannot be opened or an entry cannot be read.
std::vector<ZipEntry> ZipContents(const std::filesystem::path& archive);

// Just the entry names, in stored order.
std::vector<std::string> ZipNames(const std::filesystem::path& archive);

} // namespace vendrimoor::test
