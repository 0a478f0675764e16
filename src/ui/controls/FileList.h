#pragma once

// A file list: the files of one directory whose names match one of the patterns, sorted
// without regard to letter case, one selectable at a time.

#include <QListWidget>
#include <QString>
#include <QStringList>

namespace vendrimoor {

class FileList : public QListWidget {
  Q_OBJECT

public:
  explicit FileList(QWidget* parent = nullptr);

  // Wildcard patterns separated by ";"; blanks around them are ignored, and names match
  // without regard to letter case ("*.tga" lists x.TGA as well).
  void setPattern(const QString& patterns);
  QString pattern() const { return pattern_; }

  // Lists the matching files of dir, with none selected. A directory that does not exist
  // or cannot be read gives an empty list.
  void setDirectory(const QString& dir);
  QString directory() const { return directory_; }

  // The selected file's name, without directory; "" when none is selected.
  QString fileName() const;

  // Every listed name, in list order.
  QStringList fileNames() const;

  // The patterns of a pattern text, blanks and empty pieces dropped.
  static QStringList SplitPatterns(const QString& patterns);

signals:
  // The user selected a file.
  void fileChosen(const QString& name);

private:
  void fill();

  QString pattern_ = QStringLiteral("*");
  QString directory_;
};

} // namespace vendrimoor
