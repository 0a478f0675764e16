#pragma once

// Shared by the fuzz targets: the input as bytes, a property check that stops the run
// loudly, and a working directory for targets that read and write real files, with the
// few file operations their harnesses need on every run. Those use the system calls
// directly: std::filesystem's directory iterators and stdio take heap buffers, which under
// AddressSanitizer are fresh memory on every run and cost more than the work itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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
  static void Empty();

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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, "the working directory cannot be written");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    Check(n > 0, "the working directory cannot be written");
    done += static_cast<std::size_t>(n);
  }
  Check(::close(fd) == 0, "the working directory cannot be written");
}

// One entry of a directory: its name, and whether it is a directory itself (not followed
// when it is a symbolic link).
struct DirectoryEntry {
  std::string Name;
  bool IsDirectory = false;
};

// The entries of the directory open as fd, "." and ".." left out.
inline std::vector<DirectoryEntry> EntriesOf(int fd) {
  std::vector<DirectoryEntry> entries;
#ifdef __linux__
  alignas(dirent64) char buffer[4096];
  for (;;) {
    const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
    if (n <= 0) {
      Check(n == 0, "the working directory cannot be read");
      break;
    }
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") {
        continue;
      }
      bool isDirectory = entry->d_type == DT_DIR;
      if (entry->d_type == DT_UNKNOWN) {
        struct stat status {};
        isDirectory = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISDIR(status.st_mode);
      }
      entries.push_back({std::string(name), isDirectory});
    }
  }
#else
  const int copy = ::dup(fd);
  DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
  Check(dir != nullptr, "the working directory cannot be read");
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    struct stat status {};
    const bool isDirectory = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISDIR(status.st_mode);
    entries.push_back({std::string(name), isDirectory});
  }
  ::closedir(dir);
#endif
  return entries;
}

// Opens a directory without following a symbolic link at its end: -1 when it is none.
inline int OpenDirectory(int at, const char* name) {
  return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The entries of a directory; none when it does not exist.
inline std::vector<DirectoryEntry> EntriesOf(const std::filesystem::path& directory) {
  const int fd = OpenDirectory(AT_FDCWD, directory.c_str());
  if (fd < 0) {
    return {};
  }
  auto entries = EntriesOf(fd);
  ::close(fd);
  return entries;
}

// Removes the entry name of the directory open as at, with everything below it.
inline void RemoveBelow(int at, const char* name, bool isDirectory) {
  if (isDirectory) {
    const int fd = OpenDirectory(at, name);
    Check(fd >= 0, "the working directory cannot be cleaned");
    for (const auto& entry : EntriesOf(fd)) {
      RemoveBelow(fd, entry.Name.c_str(), entry.IsDirectory);
    }
    ::close(fd);
  }
  Check(::unlinkat(at, name, isDirectory ? AT_REMOVEDIR : 0) == 0,
        "the working directory cannot be cleaned");
}

// Removes everything in a directory but the entries keep names.
template <typename Keep>
void EmptyDirectory(const std::filesystem::path& directory, Keep keep) {
  const int fd = OpenDirectory(AT_FDCWD, directory.c_str());
  Check(fd >= 0, "the working directory cannot be cleaned");
  for (const auto& entry : EntriesOf(fd)) {
    if (!keep(entry.Name)) {
      RemoveBelow(fd, entry.Name.c_str(), entry.IsDirectory);
    }
  }
  ::close(fd);
}

inline void EmptyDirectory(const std::filesystem::path& directory) {
  EmptyDirectory(directory, [](const std::string&) { return false; });
}

// Calls visit(path) for every file below a directory (anything that is not a directory,
// symbolic links included), at any depth.
template <typename Visit>
void ForEachFileBelow(const std::filesystem::path& directory, Visit visit) {
  for (const auto& entry : EntriesOf(directory)) {
    if (entry.IsDirectory) {
      ForEachFileBelow(directory / entry.Name, visit);
    } else {
      visit(directory / entry.Name);
    }
  }
}

inline void WorkDirectory::Empty() {
  EmptyDirectory(Path());
}

} // namespace vendrimoor::fuzz
