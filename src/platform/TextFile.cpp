#include "platform/TextFile.h"

#include "platform/FileError.h"
#include "platform/TemporaryName.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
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

// The reason a Qt file operation failed: Qt's own text, or the system's where Qt has none.
std::string QtReason(const QFileDevice& file, int errorNumber) {
  const QString text = file.errorString();
  if ((text.isEmpty() || text == QLatin1String("Unknown error")) && errorNumber != 0) {
    return SystemReason(errorNumber);
  }
  return text.toLocal8Bit().toStdString();
}

#ifndef _WIN32
// Qt names files in UTF-8; a path whose bytes are no valid UTF-8 (a name in an 8-bit code
// page) has no QString that leads back to it.
bool QtCanName(const fs::path& path) {
  const QByteArray bytes = QByteArray::fromStdString(path.native());
  return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// The same replace as QSaveFile's, by the path's bytes: a new file beside the target (beside
// the file a symbolic link leads to), with the old file's permissions, written, synced and
// renamed over it. A failure removes the new file and leaves the old one as it was.
void ReplaceByBytePath(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec)) && fs::exists(path, ec)) {
    target = fs::canonical(path, ec);
    if (ec) {
      throw FileError(path, ec.message());
    }
  }
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = TemporaryNameBeside(target, "tmp");
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      throw FileError(path, SystemReason(errno));
    }
  }
  if (fd < 0) {
    throw FileError(path, SystemReason(EEXIST));
  }
  const auto fail = [&](int errorNumber) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw FileError(path, SystemReason(errorNumber));
  };
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) {
    fail(errno);
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      fail(n < 0 ? errno : EIO);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0 && errno != EINVAL) {
    fail(errno);
  }
  if (::close(fd) != 0) {
    const int errorNumber = errno;
    ::unlink(temporary.c_str());
    throw FileError(path, SystemReason(errorNumber));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int errorNumber = errno;
    ::unlink(temporary.c_str());
    throw FileError(path, SystemReason(errorNumber));
  }
}
#endif

QString QtPath(const fs::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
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
#ifndef _WIN32
  if (!QtCanName(path)) {
    ReplaceByBytePath(path, bytes);
    return;
  }
#endif

  // QSaveFile writes a temporary file beside the target, keeps the target's permissions,
  // writes through symbolic links and renames only on commit. Unbuffered, every write
  // reaches the system at once, so a failed one (full disk, size limit) is seen here and
  // never renamed into place; the discarded temporary file is removed.
  QSaveFile file(QtPath(path));
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    throw FileError(path, QtReason(file, errno));
  }
  errno = 0;
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    const std::string reason = QtReason(file, errno);
    file.cancelWriting();
    throw FileError(path, reason);
  }
  errno = 0;
  if (!file.commit()) {
    throw FileError(path, QtReason(file, errno));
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
