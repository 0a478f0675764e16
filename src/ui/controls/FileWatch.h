#pragma once

// Follows picture files on disk while a window shows them: a painter's editor saves in
// place, or writes the picture aside and renames it over the old one (most do). Both come
// out as one changed() signal as soon as the editor has closed the file or renamed it into
// place; a file changed without either (written through a mapping, or by a writer that
// keeps it open) counts once it has stayed still for a moment. Where the system cannot
// follow a directory (its watch limit reached), the files are looked at twice a second.

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

namespace vendrimoor {

class FileWatch : public QObject {
  Q_OBJECT

public:
  explicit FileWatch(QObject* parent = nullptr);
  ~FileWatch() override;

  // Follows these files (any earlier ones are dropped). Files that do not exist yet are
  // followed too: one that appears counts as changed.
  void watch(const std::vector<std::filesystem::path>& files);

signals:
  // One or more of the followed files now hold other bytes, or appeared or went.
  void changed();

private:
  // What tells a file's content apart without reading it: size, time and the file's
  // identity (a rename over it brings another).
  struct Stamp {
    bool Exists = false;
    std::uintmax_t Size = 0;
    std::int64_t Modified = 0;
    std::uint64_t Inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);

  void readEvents();
  void settle();

  int inotify_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::map<int, std::filesystem::path> directories_; // by watch descriptor
  QTimer done_;  // a file closed or renamed into place: look at once
  QTimer quiet_; // a file changing without that: look once it is still
  QTimer poll_;  // no watch to be had
  std::map<std::filesystem::path, Stamp> files_;
};

} // namespace vendrimoor
