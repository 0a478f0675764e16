#include "ui/controls/DirectoryList.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace vendrimoor {

namespace {

constexpr int PathRole = Qt::UserRole;

// Internal form: "/" separators; the root keeps its separator.
QString Internal(const QString& dir) {
  return QDir::cleanPath(QDir(QDir::fromNativeSeparators(dir)).absolutePath());
}

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setIndentation(12);
  // Entries open by double-click only; the tree's expand arrows would suggest otherwise.
  setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item) {
      setDirectory(item->data(0, PathRole).toString());
    }
  });
  directory_ = NormalPath(QDir::currentPath());
  fill();
}

QString DirectoryList::NormalPath(const QString& dir) {
  return QDir::toNativeSeparators(Internal(dir));
}

QString DirectoryList::NearestExisting(const QString& dir) {
  QString path = Internal(dir);
  while (!QFileInfo(path).isDir()) {
    const QString parent = QFileInfo(path).path();
    if (parent == path || parent.isEmpty()) {
      return NormalPath(QDir::currentPath());
    }
    path = parent;
  }
  return QDir::toNativeSeparators(path);
}

void DirectoryList::setDirectory(const QString& dir) {
  directory_ = NearestExisting(dir.isEmpty() ? QDir::currentPath() : dir);
  fill();
  emit directoryOpened(directory_);
}

void DirectoryList::fill() {
  clear();
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The chain from the root down to the open directory.
  QStringList chain;
  for (QString path = Internal(directory_);;) {
    chain.prepend(path);
    const QString parent = QFileInfo(path).path();
    if (QDir(path).isRoot() || parent == path || parent.isEmpty()) {
      break;
    }
    path = parent;
  }

  QTreeWidgetItem* parentItem = nullptr;
  for (const QString& path : chain) {
    const QString name =
        parentItem ? QFileInfo(path).fileName() : QDir::toNativeSeparators(path);
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setIcon(0, openIcon);
    item->setData(0, PathRole, QDir::toNativeSeparators(path));
    parentItem = item;
  }

  const QString open = chain.last();
  const QStringList subdirectories =
      QDir(open).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subdirectories) {
    auto* item = new QTreeWidgetItem(parentItem);
    item->setText(0, name);
    item->setIcon(0, closedIcon);
    item->setData(0, PathRole, QDir::toNativeSeparators(QDir(open).filePath(name)));
  }
  expandAll();
  setCurrentItem(parentItem);
  scrollToItem(parentItem);
}

} // namespace vendrimoor
