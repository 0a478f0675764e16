#pragma once

// The files libzip reads and writes for wzzip, as libzip sources of our own, so that we
// choose how they are read and written and can say which file failed and why.

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace vendrimoor {

// Brings a written file's data to the disk (fdatasync, or fsync where there is none): 0, or
// the errno of the failure. A file system that cannot sync (EINVAL) counts as synced.
int SyncToDisk(std::FILE* file);

// The archive. Reading comes from the existing file; writing goes to a new file beside it,
// which replaces the archive only when libzip commits a complete one, and is removed
// otherwise. The new file gets the old one's permissions, and its data is on the disk
// before it is renamed into place, so a crash leaves the old archive or the whole new
// one, never an empty or partial one. The unchanged front of an existing archive (every
// entry before the first one replaced) is not read and written again but copied by the
// kernel, and the rest moves through large buffers.
class ArchiveSource {
public:
  // How the new file is synced: 0 or an errno. SyncToDisk unless a test watches it.
  using Sync = std::function<int(std::FILE* file)>;

  // target is the file that ends up holding the archive: the file a symbolic link leads
  // to, not the link.
  explicit ArchiveSource(std::filesystem::path target, Sync sync = SyncToDisk);
  ~ArchiveSource();
  ArchiveSource(const ArchiveSource&) = delete;
  ArchiveSource& operator=(const ArchiveSource&) = delete;

  // A new libzip source for this archive, or nullptr with error set.
  zip_source_t* Make(zip_error_t* error);

  // The system's reason for the last failure of a file operation, "" when none failed.
  const std::string& Failure() const { return failure_; }

private:
  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Fail(int zipError, int errorNumber);
  bool BeginWrite(zip_uint64_t keep);
  bool Commit();
  void DropNewFile();

  std::filesystem::path target_;
  Sync sync_;
  std::filesystem::path newFile_;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::unique_ptr<char[]> inBuffer_;
  std::unique_ptr<char[]> outBuffer_;
  zip_error_t error_{};
  std::string failure_;
};

// One file to store. It is opened only while libzip reads it and read exactly at the size
// it had when it was looked at; a file that changed in between is an error.
class MemberSource {
public:
  // path: where the file lies; size, mtime, mode: what it was found to be.
  MemberSource(std::filesystem::path path, std::uint64_t size, std::time_t mtime, unsigned mode);
  ~MemberSource();
  MemberSource(const MemberSource&) = delete;
  MemberSource& operator=(const MemberSource&) = delete;

  // A new libzip source for this file in archive, or nullptr.
  zip_source_t* Make(zip_t* archive);

  const std::filesystem::path& Path() const { return path_; }
  const std::string& Failure() const { return failure_; }

private:
  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Fail(int zipError, int errorNumber, std::string reason);

  std::filesystem::path path_;
  std::uint64_t size_;
  std::time_t mtime_;
  unsigned mode_;
  std::uint64_t read_ = 0;
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  zip_error_t error_{};
  std::string failure_;
};

} // namespace vendrimoor
