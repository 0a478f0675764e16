#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vendrimoor {

// A file system operation that failed: the path it was about and the reason the system gave.
// Windows catch it where a handler calls the core and show both to the user.
class FileError : public std::runtime_error {
public:
  FileError(std::filesystem::path path, std::string reason);

  const std::filesystem::path& path() const { return path_; }
  const std::string& reason() const { return reason_; }

private:
  std::filesystem::path path_;
  std::string reason_;
};

// The reason text of the current errno, for messages.
std::string SystemReason(int errorNumber);

} // namespace vendrimoor
