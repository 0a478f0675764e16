#pragma once

// A directory browser: the open directory, its ancestors above it and its subdirectories
// below it, each row indented by its depth. Double-clicking an entry, or Enter on the
// highlighted one, opens it; an entry that is only highlighted does not count.

#include <QListWidget>
#include <QString>

#include <functional>

namespace vendrimoor {

class DirectoryList : public QListWidget {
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

  // Marks subdirectories that cannot be chosen: note(open directory, name) gives the reason,
  // "" for one that can. A marked entry shows its reason after its name, greyed, and cannot
  // be highlighted or opened. Applies from the next filling on.
  void setEntryNote(std::function<QString(const QString& directory, const QString& name)> note);

  // The full path of the entry in row, "" when there is none.
  QString pathAt(int row) const;

  // Counts the fillings of the list, so that a row reported for an earlier one can tell it
  // has gone.
  quint64 filling() const { return filling_; }

  // dir cleaned and made absolute, in the platform's separators, without a trailing
  // separator (a root excepted).
  static QString NormalPath(const QString& dir);

  // The nearest directory at or above dir that exists.
  static QString NearestExisting(const QString& dir);

signals:
  void directoryOpened(const QString& dir);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void fill();
  // Gives every row its folder icon: open for the directory and its ancestors.
  void showIcons();

  QString directory_;
  std::function<QString(const QString&, const QString&)> note_;
  quint64 filling_ = 0;
  int openRows_ = 0;        // the open directory and its ancestors, at the top
  bool needsIcons_ = false; // filled before the icons were looked up
  bool iconsPending_ = false;
};

} // namespace vendrimoor
