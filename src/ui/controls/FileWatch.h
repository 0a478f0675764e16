#pragma once

// Follows picture files on disk while a window shows them: a painter's editor saves in
// place, or writes the picture aside and renames it over the old one (most do). Both come
// out as one changed() signal, once the file has stopped changing for a moment (an editor
// writes in several steps).

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vendrimoor {

class FileWatch : public QObject {
  Q_OBJECT

public:
  explicit FileWatch(QObject* parent = nullptr);

  // Follows these files (any earlier ones are dropped). Files that do not exist yet are
  // followed too: one that appears counts as changed.
  void watch(const std::vector<std::filesystem::path>& files);

  // How long a file must stay still before changed() (40 ms by default).
  void setQuietTime(int milliseconds) { quiet_.setInterval(milliseconds); }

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

  void look();
  void settle();

  QFileSystemWatcher watcher_;
  QTimer quiet_;
  std::map<std::filesystem::path, Stamp> files_;
};

} // namespace vendrimoor
