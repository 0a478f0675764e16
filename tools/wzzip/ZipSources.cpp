/*
 * Implements the two libzip sources wzzip uses: ArchiveSource reads the existing archive and
 * writes its replacement, and MemberSource streams one file to be stored. libzip calls each one's
 * static Callback, which forwards to Handle; Handle switches on the command. For the archive,
 * BEGIN_WRITE or BEGIN_WRITE_CLONING opens a fresh file beside the target, and the cloning form
 * first copies the old archive's unchanged front into it. WRITE and SEEK_WRITE then fill that
 * file, and COMMIT_WRITE flushes, syncs and renames it over the target, while ROLLBACK_WRITE or
 * any failure removes it. Both classes keep a libzip error for ZIP_SOURCE_ERROR and a readable
 * reason in failure_.
 */
#include "ZipSources.h"

#include "platform/FileError.h"
#include "platform/TemporaryName.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// libzip copies in small pieces; these buffers turn them into few large system calls.
// Writing gains nothing from more than 64 KiB (a 1 MiB buffer measured no faster).
constexpr std::size_t ArchiveBufferSize = 1 << 20;
constexpr std::size_t MemberBufferSize = 256 << 10;
constexpr std::size_t WriteBufferSize = 64 << 10;
// The floor for every read buffer, so that an empty or tiny file still gets a full stdio buffer.
constexpr std::size_t SmallestBufferSize = 4096;

// A read buffer for a file of this size: no larger than the file needs (one byte over, so
// the end is seen in the same read) and no larger than most. Left unfilled: stdio writes before it
// reads.
std::unique_ptr<char[]> ReadBuffer(std::uint64_t fileSize, std::size_t most, std::size_t& size) {
  // Examples: a 10-byte file gets 4096 bytes (the floor), a 100000-byte member gets 100001, and a
  // 5 MiB archive gets ArchiveBufferSize.
  size = static_cast<std::size_t>(std::clamp<std::uint64_t>(fileSize + 1, SmallestBufferSize, most));
  return std::make_unique_for_overwrite<char[]>(size);
}

// These are 64-bit position wrappers, because the plain fseek and ftell take a long, which is 32
// bits on Windows. They return 0 or -1 respectively, with errno set on failure.
int Seek(std::FILE* file, std::int64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(file, offset, whence);
#else
  return fseeko(file, static_cast<off_t>(offset), whence);
#endif
}

std::int64_t Tell(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return ftello(file);
#endif
}

std::FILE* Open(const fs::path& path, const char* mode) {
#ifdef _WIN32
  // _wfopen needs a wide mode. The narrow mode is widened char by char, which is exact for the
  // ASCII mode strings used here.
  const std::wstring wide(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wide.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

// Copies the first length bytes of in to the start of out, by the kernel where it can
// (no trip through user memory; a shared extent on file systems that have them), else
// through a large buffer. Neither file's stdio position moves. Returns 0 or an errno.
int CopyFront(std::FILE* in, std::FILE* out, std::uint64_t length) {
  std::uint64_t done = 0;
#ifdef __linux__
  // Passing explicit offsets makes copy_file_range leave both descriptors' file positions
  // untouched.
  loff_t from = 0;
  loff_t to = 0;
  while (done < length) {
    const ssize_t n = copy_file_range(fileno(in), &from, fileno(out), &to, length - done, 0);
    if (n > 0) {
      done += static_cast<std::uint64_t>(n);
      continue;
    }
    if (n == 0) {
      return EIO; // the archive is shorter than libzip found it
    }
    if (errno == EINTR) {
      continue;
    }
    // These errnos mean the kernel cannot copy between these two files (no system call, different
    // file systems, or not supported), so the stdio loop takes over. Any other errno is a real
    // failure.
    if (errno != ENOSYS && errno != EXDEV && errno != EOPNOTSUPP && errno != EINVAL) {
      return errno;
    }
    break; // not for these files: copy the rest by hand
  }
#endif
  if (done == length) {
    return 0;
  }
  // The fallback moves in's stdio position, so that position is saved here and restored on
  // success. out is left at length.
  const std::int64_t position = Tell(in);
  std::size_t bufferSize = 0;
  const auto buffer = ReadBuffer(length, ArchiveBufferSize, bufferSize);
  // Resumes where the kernel copy stopped. done is 0 when there was no kernel copy at all or it
  // was refused at once.
  if (Seek(in, static_cast<std::int64_t>(done), SEEK_SET) != 0 ||
      Seek(out, static_cast<std::int64_t>(done), SEEK_SET) != 0) {
    return errno;
  }
  while (done < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, length - done));
    const std::size_t n = std::fread(buffer.get(), 1, want, in);
    // A short read with no stream error means the file ended early, reported as EIO like the n ==
    // 0 case.
    if (n != want) {
      return std::ferror(in) ? errno : EIO;
    }
    if (std::fwrite(buffer.get(), 1, n, out) != n) {
      return errno;
    }
    done += n;
  }
  return Seek(in, position, SEEK_SET) == 0 ? 0 : errno;
}

} // namespace

int SyncToDisk(std::FILE* file) {
#ifdef _WIN32
  return _commit(_fileno(file)) == 0 ? 0 : errno;
#else
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
  // The data and what it takes to read it back (the size), without the times.
  const int synced = ::fdatasync(fileno(file));
#else
  const int synced = ::fsync(fileno(file));
#endif
  // EINVAL comes from a descriptor that cannot be synced. It counts as success, so such a file
  // system still gets its archive.
  return synced == 0 || errno == EINVAL ? 0 : errno;
#endif
}

ArchiveSource::ArchiveSource(fs::path target, Sync sync)
  : target_(std::move(target)), sync_(std::move(sync)) {
  zip_error_init(&error_);
}

// Closes whatever is still open and removes an uncommitted new file, so an abandoned write leaves
// no temporary beside the archive.
ArchiveSource::~ArchiveSource() {
  if (in_ != nullptr) {
    std::fclose(in_);
  }
  DropNewFile();
  zip_error_fini(&error_);
}

// libzip keeps this as the callback's user data, so the ArchiveSource must outlive the source and
// any archive opened on it.
zip_source_t* ArchiveSource::Make(zip_error_t* error) {
  return zip_source_function_create(&ArchiveSource::Callback, this, error);
}

zip_int64_t ArchiveSource::Callback(void* self, void* data, zip_uint64_t length,
                                    zip_source_cmd_t command) {
  return static_cast<ArchiveSource*>(self)->Handle(data, length, command);
}

// Always returns -1, so a case can return it directly. With errorNumber 0, the previous failure_
// is kept.
zip_int64_t ArchiveSource::Fail(int zipError, int errorNumber) {
  zip_error_set(&error_, zipError, errorNumber);
  if (errorNumber != 0) {
    failure_ = SystemReason(errorNumber);
  }
  return -1;
}

zip_int64_t ArchiveSource::Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
  switch (command) {
  case ZIP_SOURCE_SUPPORTS:
    // Offering the cloning command makes libzip start a write with the offset up to which the old
    // archive stays unchanged, instead of rewriting everything.
    return ZIP_SOURCE_SUPPORTS_WRITABLE |
           ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_BEGIN_WRITE_CLONING);
  case ZIP_SOURCE_STAT: {
    auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
    if (stat == nullptr) {
      return -1;
    }
    std::error_code ec;
    const auto size = fs::file_size(target_, ec);
    if (ec) {
      // libzip takes a read error with ENOENT for "no archive yet", which is no failure.
      if (ec == std::errc::no_such_file_or_directory) {
        // This sets the error without Fail, so failure_ stays empty for a missing archive.
        zip_error_set(&error_, ZIP_ER_READ, ec.value());
        return -1;
      }
      return Fail(ZIP_ER_READ, ec.value());
    }
    zip_stat_init(stat);
    stat->size = size;
    stat->valid = ZIP_STAT_SIZE;
    return sizeof(zip_stat_t);
  }
  case ZIP_SOURCE_OPEN: {
    in_ = Open(target_, "rb");
    if (in_ == nullptr) {
      return Fail(ZIP_ER_OPEN, errno);
    }
    std::error_code ec;
    const auto size = fs::file_size(target_, ec);
    std::size_t bufferSize = 0;
    // If the size cannot be read, the largest buffer is used.
    inBuffer_ = ReadBuffer(ec ? ArchiveBufferSize : size, ArchiveBufferSize, bufferSize);
    std::setvbuf(in_, inBuffer_.get(), _IOFBF, bufferSize);
    return 0;
  }
  case ZIP_SOURCE_READ: {
    const std::size_t n = std::fread(data, 1, static_cast<std::size_t>(length), in_);
    // A short count without a stream error is end of file, and libzip receives the smaller count.
    if (n < length && std::ferror(in_)) {
      return Fail(ZIP_ER_READ, errno);
    }
    return static_cast<zip_int64_t>(n);
  }
  case ZIP_SOURCE_CLOSE:
    if (in_ != nullptr) {
      std::fclose(in_);
      in_ = nullptr;
    }
    return 0;
  case ZIP_SOURCE_SEEK: {
    std::error_code ec;
    const auto size = fs::file_size(target_, ec);
    const std::int64_t now = Tell(in_);
    if (ec || now < 0) {
      return Fail(ZIP_ER_SEEK, ec ? ec.value() : errno);
    }
    // libzip resolves the SEEK_SET, SEEK_CUR or SEEK_END request in data against the current
    // position and the size, and rejects a target outside the file.
    const zip_int64_t offset = zip_source_seek_compute_offset(static_cast<zip_uint64_t>(now), size,
                                                              data, length, &error_);
    if (offset < 0) {
      return -1;
    }
    return Seek(in_, offset, SEEK_SET) == 0 ? 0 : Fail(ZIP_ER_SEEK, errno);
  }
  case ZIP_SOURCE_TELL:
    return Tell(in_);
  case ZIP_SOURCE_BEGIN_WRITE:
    return BeginWrite(0) ? 0 : -1;
  case ZIP_SOURCE_BEGIN_WRITE_CLONING:
    // For the cloning form, length is the number of leading bytes of the old archive to keep.
    return BeginWrite(length) ? 0 : -1;
  case ZIP_SOURCE_WRITE:
    if (std::fwrite(data, 1, static_cast<std::size_t>(length), out_) != length) {
      return Fail(ZIP_ER_WRITE, errno);
    }
    return static_cast<zip_int64_t>(length);
  case ZIP_SOURCE_SEEK_WRITE: {
    auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &error_);
    if (args == nullptr) {
      return -1;
    }
    return Seek(out_, args->offset, args->whence) == 0 ? 0 : Fail(ZIP_ER_SEEK, errno);
  }
  case ZIP_SOURCE_TELL_WRITE:
    return Tell(out_);
  case ZIP_SOURCE_COMMIT_WRITE:
    return Commit() ? 0 : -1;
  case ZIP_SOURCE_ROLLBACK_WRITE:
    DropNewFile();
    return 0;
  case ZIP_SOURCE_ERROR:
    return zip_error_to_data(&error_, data, length);
  case ZIP_SOURCE_FREE:
    return 0;
  default:
    // Removing the archive (libzip's answer to an archive left without entries) among
    // others: wzzip never empties an archive.
    zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
    return -1;
  }
}

bool ArchiveSource::BeginWrite(zip_uint64_t keep) {
  // Exclusive creation fails with EEXIST when the chosen name is already taken, so up to 100 names
  // are tried. Any other error stops at once.
  for (int attempt = 0; out_ == nullptr && attempt < 100; ++attempt) {
    newFile_ = TemporaryNameBeside(target_, "tmp");
    // "x": only a file that did not exist yet.
    out_ = Open(newFile_, "wbx");
    if (out_ == nullptr && errno != EEXIST) {
      newFile_.clear();
      Fail(ZIP_ER_TMPOPEN, errno);
      return false;
    }
  }
  if (out_ == nullptr) {
    newFile_.clear();
    Fail(ZIP_ER_TMPOPEN, EEXIST);
    return false;
  }
  // The buffer is a member because stdio uses it until out_ is closed.
  outBuffer_ = std::make_unique_for_overwrite<char[]>(WriteBufferSize);
  std::setvbuf(out_, outBuffer_.get(), _IOFBF, WriteBufferSize);

  std::error_code ec;
  const auto old = fs::status(target_, ec);
  if (!ec && fs::exists(old)) {
    // The new file takes the old archive's permission bits, so the rename keeps them. A new
    // archive keeps the default permissions.
    fs::permissions(newFile_, old.permissions(), ec);
    if (ec) {
      Fail(ZIP_ER_TMPOPEN, ec.value());
      DropNewFile();
      return false;
    }
  }
  if (keep > 0) {
    // CopyFront reads through in_, opened by libzip's earlier OPEN. out_ is then placed at keep so
    // that libzip's writes follow the copied front; for example, keep 5000 copies bytes 0 to 4999,
    // and the next WRITE lands at offset 5000.
    const int copyError = CopyFront(in_, out_, keep);
    if (copyError != 0 || Seek(out_, static_cast<std::int64_t>(keep), SEEK_SET) != 0) {
      Fail(ZIP_ER_WRITE, copyError != 0 ? copyError : errno);
      DropNewFile();
      return false;
    }
  }
  return true;
}

bool ArchiveSource::Commit() {
  // Flushed from stdio first, then synced: the rename below must never put a file in the
  // archive's place whose data may still be lost in a crash.
  const bool flushed = std::fflush(out_) == 0;
  // errno is captured right away because sync_ and fclose may overwrite it.
  const int flushError = errno;
  const int syncError = flushed ? sync_(out_) : 0;
  const bool closed = std::fclose(out_) == 0;
  const int closeError = errno;
  // out_ is cleared before any DropNewFile, so the stream is never closed twice.
  out_ = nullptr;
  if (!flushed || syncError != 0 || !closed) {
    Fail(ZIP_ER_WRITE, !flushed ? flushError : syncError != 0 ? syncError : closeError);
    DropNewFile();
    return false;
  }
  std::error_code ec;
  // rename replaces the target in one step, so readers see either the old archive or the complete
  // new one.
  fs::rename(newFile_, target_, ec);
  if (ec) {
    Fail(ZIP_ER_RENAME, ec.value());
    DropNewFile();
    return false;
  }
  // After the rename, newFile_ names the archive itself. Clearing it keeps DropNewFile and the
  // destructor from deleting it.
  newFile_.clear();
  return true;
}

void ArchiveSource::DropNewFile() {
  if (out_ != nullptr) {
    std::fclose(out_);
    out_ = nullptr;
  }
  if (!newFile_.empty()) {
    std::error_code ec;
    fs::remove(newFile_, ec);
    newFile_.clear();
  }
}

MemberSource::MemberSource(fs::path path, std::uint64_t size, std::time_t mtime, unsigned mode)
  : path_(std::move(path)), size_(size), mtime_(mtime), mode_(mode) {
  zip_error_init(&error_);
}

MemberSource::~MemberSource() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
  zip_error_fini(&error_);
}

// Unlike ArchiveSource::Make, this source is tied to archive, and creation errors go to the
// archive's own error.
zip_source_t* MemberSource::Make(zip_t* archive) {
  return zip_source_function(archive, &MemberSource::Callback, this);
}

zip_int64_t MemberSource::Callback(void* self, void* data, zip_uint64_t length,
                                   zip_source_cmd_t command) {
  return static_cast<MemberSource*>(self)->Handle(data, length, command);
}

zip_int64_t MemberSource::Fail(int zipError, int errorNumber, std::string reason) {
  zip_error_set(&error_, zipError, errorNumber);
  failure_ = std::move(reason);
  return -1;
}

zip_int64_t MemberSource::Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
  switch (command) {
  case ZIP_SOURCE_SUPPORTS:
    return ZIP_SOURCE_SUPPORTS_READABLE |
           ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_GET_FILE_ATTRIBUTES);
  case ZIP_SOURCE_STAT: {
    auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
    if (stat == nullptr) {
      return -1;
    }
    zip_stat_init(stat);
    stat->size = size_;
    stat->mtime = mtime_;
    stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(zip_stat_t);
  }
  case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
    // As Unix zip tools record them: the file's type and permission bits.
    auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &error_);
    if (attributes == nullptr) {
      return -1;
    }
    zip_file_attributes_init(attributes);
    attributes->valid = ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
    attributes->host_system = ZIP_OPSYS_UNIX;
    // Unix zip tools keep st_mode in the high 16 bits. For example, mode 0100644 (a regular file,
    // rw-r--r--) becomes 0x81A40000.
    attributes->external_file_attributes = static_cast<zip_uint32_t>(mode_ & 0xffffu) << 16;
    return sizeof(zip_file_attributes_t);
  }
  case ZIP_SOURCE_OPEN: {
    file_ = Open(path_, "rb");
    if (file_ == nullptr) {
      return Fail(ZIP_ER_OPEN, errno, SystemReason(errno));
    }
    std::size_t bufferSize = 0;
    buffer_ = ReadBuffer(size_, MemberBufferSize, bufferSize);
    std::setvbuf(file_, buffer_.get(), _IOFBF, bufferSize);
    // This reset lets a reopened source read the file again from its start.
    read_ = 0;
    return 0;
  }
  case ZIP_SOURCE_READ: {
    // Reads never go past the recorded size. For example, with size_ 10, read_ 8 and length 4096,
    // want is 2.
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - read_));
    const std::size_t n = want == 0 ? 0 : std::fread(data, 1, want, file_);
    if (n < want && std::ferror(file_)) {
      return Fail(ZIP_ER_READ, errno, SystemReason(errno));
    }
    read_ += n;
    const bool shorter = n < want;
    // A byte after the recorded size means the file grew. Fewer bytes than wanted, without a
    // stream error, means it shrank. Either way the entry would not match the size given in STAT.
    const bool longer = length > 0 && read_ == size_ && std::fgetc(file_) != EOF;
    if (shorter || longer) {
      // errno 0 with an explicit reason gives Failure() a message, since no system call failed
      // here.
      return Fail(ZIP_ER_READ, 0, "the file changed while it was being stored");
    }
    return static_cast<zip_int64_t>(n);
  }
  case ZIP_SOURCE_CLOSE:
    if (file_ != nullptr) {
      std::fclose(file_);
      file_ = nullptr;
    }
    return 0;
  case ZIP_SOURCE_ERROR:
    return zip_error_to_data(&error_, data, length);
  case ZIP_SOURCE_FREE:
    return 0;
  default:
    zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
    return -1;
  }
}

} // namespace vendrimoor
