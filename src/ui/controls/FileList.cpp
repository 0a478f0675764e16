/*
 * Lists the files of one directory whose names match semicolon-separated patterns, refilling
 * whenever the directory or the pattern is set, and reports the user's selection by name.
 */
#include "ui/controls/FileList.h"

#include <QDir>

#include <algorithm>

namespace vendrimoor {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  // Empty names are dropped, so the clearing that fill does raises no fileChosen.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    const QString name = fileName();
    if (!name.isEmpty()) {
      emit fileChosen(name);
    }
  });
}

// " *.png ; ;*.tga" gives "*.png" and "*.tga"; an all-blank text gives no patterns, and QDir then
// lists every file.
QStringList FileList::SplitPatterns(const QString& patterns) {
  QStringList result;
  for (const QString& piece : patterns.split(QLatin1Char(';'))) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) {
      result << trimmed;
    }
  }
  return result;
}

void FileList::setPattern(const QString& patterns) {
  pattern_ = patterns;
  fill();
}

void FileList::setDirectory(const QString& dir) {
  directory_ = QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(dir)));
  fill();
}

QString FileList::fileName() const {
  const auto selected = selectedItems();
  return selected.isEmpty() ? QString() : selected.first()->text();
}

QStringList FileList::fileNames() const {
  QStringList names;
  for (int i = 0; i < count(); ++i) {
    names << item(i)->text();
  }
  return names;
}

void FileList::fill() {
  clear();
  if (directory_.isEmpty()) {
    return;
  }
  // QDir compares name filters without regard to case unless told otherwise.
  QStringList names = QDir(directory_).entryList(SplitPatterns(pattern_), QDir::Files);
  // Case-folded order with ties broken by exact order: "b", "a", "A" give "A", "a", "b".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  addItems(names);
  // After a refill nothing is selected or highlighted.
  clearSelection();
  setCurrentItem(nullptr);
}

} // namespace vendrimoor
