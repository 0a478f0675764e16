#include "ui/controls/FileWatch.h"

#include <QString>

#include <sys/stat.h>

namespace vendrimoor {

namespace fs = std::filesystem;

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(40);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::look);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::look);
  connect(&quiet_, &QTimer::timeout, this, &FileWatch::settle);
}

FileWatch::Stamp FileWatch::StampOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    return {};
  }
  return {true, static_cast<std::uintmax_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(info.st_ino)};
}

void FileWatch::watch(const std::vector<fs::path>& files) {
  if (!watcher_.files().isEmpty()) {
    watcher_.removePaths(watcher_.files());
  }
  if (!watcher_.directories().isEmpty()) {
    watcher_.removePaths(watcher_.directories());
  }
  files_.clear();
  quiet_.stop();
  for (const fs::path& file : files) {
    files_[file] = StampOf(file);
    // The directory tells of a file renamed into place, which the file's own watch misses
    // (it follows the file that was replaced).
    watcher_.addPath(QString::fromStdString(file.parent_path().string()));
    if (files_[file].Exists) {
      watcher_.addPath(QString::fromStdString(file.string()));
    }
  }
}

void FileWatch::look() {
  // Wait until the editor has finished writing.
  quiet_.start();
}

void FileWatch::settle() {
  bool any = false;
  for (auto& [file, stamp] : files_) {
    const Stamp now = StampOf(file);
    if (now == stamp) {
      continue;
    }
    stamp = now;
    any = true;
    // A file replaced by a rename is a new file to the system: follow the new one.
    const QString path = QString::fromStdString(file.string());
    watcher_.removePath(path);
    if (now.Exists) {
      watcher_.addPath(path);
    }
  }
  if (any) {
    emit changed();
  }
}

} // namespace vendrimoor
