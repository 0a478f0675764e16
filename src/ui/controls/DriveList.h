#pragma once

// A drive list: the roots of the mounted volumes, "/" first. Choosing one opens its root in
// the paired directory list.

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace vendrimoor {

class DirectoryList;

class DriveList : public QComboBox {
  Q_OBJECT

public:
  // Lists the volumes and shows the one that holds the current directory.
  explicit DriveList(QWidget* parent = nullptr);

  // The directory list that a chosen drive opens in.
  void pairWith(DirectoryList* list);

  // The root of the shown volume.
  QString drive() const;

  // Shows root and opens it in the paired list, as if the user had chosen it. The drive
  // already shown keeps the list where it is; a root that cannot be read is reported and
  // nothing changes.
  void chooseDrive(const QString& root);

  // Roots of the mounted, ready volumes: "/" (or the system drive) first, then in order.
  static QStringList VolumeRoots();

signals:
  void driveChosen(const QString& root);

private:
  void showDriveOf(const QString& path);

  QPointer<DirectoryList> list_;
  int shown_ = -1;
};

} // namespace vendrimoor
