#include "platform/TextFile.h"

#include "platform/FileError.h"

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace vendrimoor {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    throw FileError(path, "is a directory");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw FileError(path, SystemReason(errno));
  }
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    throw FileError(path, "read error");
  }
  return bytes;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      continue;
    }
    lines.emplace_back(bytes.substr(start, i - start));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    }
    start = i + 1;
  }
  if (start < bytes.size()) {
    lines.emplace_back(bytes.substr(start));
  }
  return lines;
}

std::vector<std::string> ReadLines(const fs::path& path) {
  return SplitLines(ReadBytes(path));
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

namespace {

bool IsReadOnly(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    return false;
  }
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

fs::path TemporaryPathBeside(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  auto name = "." + path.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
              std::to_string(counter++);
  return path.parent_path() / name;
}

} // namespace

void WriteBytes(const fs::path& path, std::string_view bytes) {
  if (IsReadOnly(path)) {
    throw FileError(path, "the file is read-only");
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    throw FileError(path, "is a directory");
  }

  const auto temporary = TemporaryPathBeside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      const auto reason = SystemReason(errno);
      throw FileError(path, reason);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      throw FileError(path, "write error");
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw FileError(path, ec.message());
  }
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  WriteBytes(path, JoinLines(lines));
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

} // namespace vendrimoor
