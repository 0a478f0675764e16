#pragma once

// A directory browser: the open directory, its ancestors above it and its subdirectories
// below it. Double-clicking an entry opens it; an entry that is only highlighted does not
// count.

#include <QString>
#include <QTreeWidget>

namespace vendrimoor {

class DirectoryList : public QTreeWidget {
  Q_OBJECT

public:
  // Opens the process's current directory.
  explicit DirectoryList(QWidget* parent = nullptr);

  // The open directory as a full path in the platform's separators, without a trailing
  // separator (a root excepted).
  QString directory() const { return directory_; }

  // Opens dir as if the user had: a directory that does not exist opens its nearest
  // existing ancestor. Emits directoryOpened.
  void setDirectory(const QString& dir);

  // dir cleaned and made absolute, in the platform's separators, without a trailing
  // separator (a root excepted).
  static QString NormalPath(const QString& dir);

  // The nearest directory at or above dir that exists.
  static QString NearestExisting(const QString& dir);

signals:
  void directoryOpened(const QString& dir);

private:
  void fill();

  QString directory_;
};

} // namespace vendrimoor
