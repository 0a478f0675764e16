/*
 * Creates a file only when nothing stands at its path. The bytes go to a temporary name beside the
 * path, then a rename that refuses to replace moves them into place. RenameNoReplace gives a
 * three-way answer, so WriteNewFile can tell "already there" (returns false and removes the
 * temporary file) from a real failure (throws FileError).
 */
#include "platform/NewFile.h"

#include "platform/FileError.h"
#include "platform/TemporaryName.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status, not status, so a link that leads nowhere still counts as something there.
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames from to to unless to exists: 1 when renamed, 0 when to exists, -1 on a failure
// (errno says why).
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 1;
  }
  if (errno == EEXIST) {
    return 0;
  }
  // EINVAL, ENOSYS and ENOTSUP mean this file system or kernel lacks the flag, so the code falls
  // through to the check-then-rename below; any other errno is a real failure.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    return -1;
  }
  // A file system that cannot rename without replacing: check, then rename.
#endif
  if (Exists(to)) {
    return 0;
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    errno = ec.value();
    return -1;
  }
  return 1;
}

} // namespace

bool WriteNewFile(const fs::path& path, std::string_view bytes) {
  if (Exists(path)) {
    return false;
  }
  const auto temporary = TemporaryNameBeside(path, "new");
  std::error_code ignored;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      throw FileError(path, SystemReason(errno));
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temporary, ignored);
      throw FileError(path, "write error");
    }
  }
  const int renamed = RenameNoReplace(temporary, path);
  if (renamed != 1) {
    // errno is saved first, since the remove below may change it before the FileError is built.
    const int error = errno;
    fs::remove(temporary, ignored);
    if (renamed == 0) {
      return false;
    }
    throw FileError(path, SystemReason(error));
  }
  return true;
}

} // namespace vendrimoor
