/*
 * Fills a combo box with the roots of the mounted volumes, each also kept as its item data, and
 * shows the one holding the current directory. A user's choice goes through chooseDrive, which
 * checks the root, remembers it in shown_ and opens it in the paired list; shown_ is what a
 * refused or repeated choice falls back to.
 */
#include "ui/controls/DriveList.h"

#include "ui/controls/DirectoryList.h"
#include "ui/controls/WarningBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace vendrimoor {

namespace {

// addItem's second argument is stored under Qt::UserRole, so this role reads each root back.
constexpr int RootRole = Qt::UserRole;

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  for (const QString& root : VolumeRoots()) {
    addItem(root, root);
  }
  // activated comes only from a user's choice, so setting the index here opens nothing in a list.
  showDriveOf(QDir::currentPath());
  connect(this, &QComboBox::activated, this,
          [this](int index) { chooseDrive(itemData(index, RootRole).toString()); });
}

QStringList DriveList::VolumeRoots() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) {
      roots << QDir::toNativeSeparators(volume.rootPath());
    }
  }
  const QString systemRoot = QDir::toNativeSeparators(QDir::rootPath());
  if (!roots.contains(systemRoot)) {
    roots << systemRoot;
  }
  roots.removeDuplicates();
  // The system root sorts first, the rest without regard to case: "/home", "/", "/boot" give "/",
  // "/boot", "/home".
  std::sort(roots.begin(), roots.end(), [&](const QString& a, const QString& b) {
    if ((a == systemRoot) != (b == systemRoot)) {
      return a == systemRoot;
    }
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return roots;
}

void DriveList::pairWith(DirectoryList* list) {
  list_ = list;
}

QString DriveList::drive() const {
  return currentData(RootRole).toString();
}

void DriveList::chooseDrive(const QString& root) {
  const int index = findData(root, RootRole);
  if (index >= 0 && index == shown_) {
    // Only a change of drive opens the drive; the list keeps its directory.
    setCurrentIndex(index);
    return;
  }
  // An unknown or unreadable root puts the box back on shown_ and leaves the list as it was.
  if (index < 0 || !QFileInfo(root).isDir() || !QFileInfo(root).isReadable()) {
    setCurrentIndex(shown_);
    ShowWarning(this, QStringLiteral("Drive error"),
                QStringLiteral("The drive %1 cannot be read.").arg(root));
    return;
  }
  shown_ = index;
  setCurrentIndex(index);
  // list_ is a QPointer, so a list deleted since pairWith is skipped.
  if (list_) {
    list_->setDirectory(root);
  }
  emit driveChosen(root);
}

void DriveList::showDriveOf(const QString& path) {
  // The volume whose root is the longest leading part of the path.
  const QString native = QDir::toNativeSeparators(QDir(path).absolutePath());
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < count(); ++i) {
    const QString root = itemData(i, RootRole).toString();
    // The root must end at a separator in the path: "/home" holds "/home/x" but not "/homework",
    // and "/" holds every absolute path.
    const bool holds = native.startsWith(root, Qt::CaseInsensitive) &&
                       (native.size() == root.size() || root.endsWith(QDir::separator()) ||
                        native.at(root.size()) == QDir::separator());
    if (holds && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  // When no root holds the path, best stays -1 and the box shows no item.
  shown_ = best;
  setCurrentIndex(best);
}

} // namespace vendrimoor
