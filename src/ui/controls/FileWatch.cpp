#include "ui/controls/FileWatch.h"

#include <QSocketNotifier>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <set>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

// How long a file changed without being closed must stay still before it counts.
constexpr int QuietTime = 250;
constexpr int PollTime = 500;

} // namespace

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
  done_.setSingleShot(true);
  done_.setInterval(0);
  quiet_.setSingleShot(true);
  quiet_.setInterval(QuietTime);
  poll_.setInterval(PollTime);
  connect(&done_, &QTimer::timeout, this, &FileWatch::settle);
  connect(&quiet_, &QTimer::timeout, this, &FileWatch::settle);
  connect(&poll_, &QTimer::timeout, this, &FileWatch::settle);
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &FileWatch::readEvents);
  }
}

FileWatch::~FileWatch() {
  notifier_.reset();
  if (inotify_ >= 0) {
    ::close(inotify_);
  }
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
  for (const auto& [descriptor, directory] : directories_) {
    inotify_rm_watch(inotify_, descriptor);
  }
  directories_.clear();
  files_.clear();
  done_.stop();
  quiet_.stop();
  poll_.stop();
  // Events already queued belong to the files followed before.
  if (inotify_ >= 0) {
    std::array<char, 4096> buffer;
    while (::read(inotify_, buffer.data(), buffer.size()) > 0) {
    }
  }
  std::set<fs::path> directories;
  for (const fs::path& file : files) {
    files_[file] = StampOf(file);
    directories.insert(file.parent_path());
  }
  // The directory, not the file: it tells of the file by name, so a file renamed into place
  // is followed as well as one written in place.
  for (const fs::path& directory : directories) {
    const int descriptor =
        inotify_ < 0 ? -1
                     : inotify_add_watch(inotify_, directory.c_str(),
                                         IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM |
                                             IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB |
                                             IN_ONLYDIR);
    if (descriptor < 0) {
      // A directory that is not there yet, or no watch to be had: look at the files now
      // and then.
      poll_.start();
      continue;
    }
    directories_[descriptor] = directory;
  }
}

void FileWatch::readEvents() {
  alignas(inotify_event) std::array<char, 4096> buffer;
  for (;;) {
    const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
    if (length <= 0) {
      return;
    }
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
      inotify_event event;
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* name = buffer.data() + at + sizeof(inotify_event);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
      if (at > length) {
        break; // the system hands over whole events; a name past the end is never read
      }
      if (event.mask & IN_Q_OVERFLOW) {
        done_.start();
        continue;
      }
      const auto directory = directories_.find(event.wd);
      if (directory == directories_.end() || event.len == 0) {
        continue;
      }
      const fs::path file = directory->second / std::string(name, strnlen(name, event.len));
      if (!files_.contains(file)) {
        continue;
      }
      if (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE)) {
        done_.start();
      } else {
        quiet_.start();
      }
    }
  }
}

void FileWatch::settle() {
  bool any = false;
  for (auto& [file, stamp] : files_) {
    const Stamp now = StampOf(file);
    if (now != stamp) {
      stamp = now;
      any = true;
    }
  }
  if (any) {
    emit changed();
  }
}

} // namespace vendrimoor
