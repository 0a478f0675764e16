#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vendrimoor::test {

// A fresh directory below the system's temporary directory, removed with its contents
// when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const {
    return path_ / relative;
  }

private:
  std::filesystem::path path_;
};

// Writes bytes to a file, creating its parent directories.
void PutFile(const std::filesystem::path& path, std::string_view bytes);

// The whole file as bytes; "<missing>" when it cannot be read, so comparisons fail loudly.
std::string FileBytes(const std::filesystem::path& path);

} // namespace vendrimoor::test
