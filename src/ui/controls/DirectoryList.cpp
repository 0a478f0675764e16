#include "ui/controls/DirectoryList.h"

#include "ui/controls/AccessibleControls.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace vendrimoor {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int IndentPixels = 12;

// Internal form: "/" separators; the root keeps its separator.
QString Internal(const QString& dir) {
  return QDir::cleanPath(QDir(QDir::fromNativeSeparators(dir)).absolutePath());
}

// The folder icons, looked up in the icon theme once for every list of the program. The
// lookup reads the theme's files and takes a good share of a window's start, so a list
// shows its rows first and the icons right after its first paint.
struct FolderIcons {
  QIcon open;
  QIcon closed;
};

FolderIcons* icons = nullptr;

const FolderIcons& Icons() {
  if (!icons) {
    QStyle* style = QApplication::style();
    icons = new FolderIcons{style->standardIcon(QStyle::SP_DirOpenIcon),
                            style->standardIcon(QStyle::SP_DirClosedIcon)};
    // Icons go with the application, before the window system they were made for.
    qAddPostRoutine([] {
      delete icons;
      icons = nullptr;
    });
  }
  return *icons;
}

// Draws each row moved right by its depth, as a tree shows it.
class IndentDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented = option;
    indented.rect.setLeft(option.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

private:
  static int Indent(const QModelIndex& index) {
    return index.data(DepthRole).toInt() * IndentPixels;
  }
};

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
  InstallAccessibleControls();
  setItemDelegate(new IndentDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item && (item->flags() & Qt::ItemIsEnabled)) {
      setDirectory(item->data(PathRole).toString());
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

void DirectoryList::setEntryNote(
    std::function<QString(const QString& directory, const QString& name)> note) {
  note_ = std::move(note);
}

QString DirectoryList::pathAt(int row) const {
  const QListWidgetItem* entry = item(row);
  return entry ? entry->data(PathRole).toString() : QString();
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Enter opens the highlighted entry here, and does not reach the window's default button.
    if (QListWidgetItem* entry = currentItem(); entry && (entry->flags() & Qt::ItemIsEnabled)) {
      setDirectory(entry->data(PathRole).toString());
    }
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DirectoryList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (needsIcons_ && !iconsPending_) {
    iconsPending_ = true;
    QTimer::singleShot(0, this, [this] {
      iconsPending_ = false;
      showIcons();
    });
  }
}

void DirectoryList::showIcons() {
  const FolderIcons& folder = Icons();
  for (int row = 0; row < count(); ++row) {
    item(row)->setIcon(row < openRows_ ? folder.open : folder.closed);
  }
  needsIcons_ = false;
  doItemsLayout();
}

void DirectoryList::fill() {
  ++filling_;
  clear();
  needsIcons_ = icons == nullptr;
  const QIcon none;
  const QIcon& openIcon = icons ? icons->open : none;
  const QIcon& closedIcon = icons ? icons->closed : none;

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

  const auto add = [this](const QString& name, const QString& path, int depth, const QIcon& icon) {
    auto* entry = new QListWidgetItem(icon, name, this);
    entry->setData(PathRole, QDir::toNativeSeparators(path));
    entry->setData(DepthRole, depth);
    entry->setToolTip(QDir::toNativeSeparators(path));
    return entry;
  };

  QListWidgetItem* openEntry = nullptr;
  for (int depth = 0; depth < chain.size(); ++depth) {
    const QString& path = chain[depth];
    const QString name = depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
    openEntry = add(name, path, depth, openIcon);
  }
  openRows_ = static_cast<int>(chain.size());

  const QString open = chain.last();
  const QStringList subdirectories =
      QDir(open).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDir::Name | QDir::IgnoreCase);
  const auto depth = static_cast<int>(chain.size());
  const QString openNative = QDir::toNativeSeparators(open);
  for (const QString& name : subdirectories) {
    QListWidgetItem* entry = add(name, QDir(open).filePath(name), depth, closedIcon);
    const QString note = note_ ? note_(openNative, name) : QString();
    if (!note.isEmpty()) {
      entry->setText(QStringLiteral("%1 (%2)").arg(name, note));
      entry->setFlags(entry->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
  }
  setAccessibleDescription(directory_);
  // Typing after an entry opened starts a new search among the new entries. (An empty
  // search also moves the highlight, which the next line puts back.)
  keyboardSearch(QString());
  setCurrentItem(openEntry);
  scrollToItem(openEntry);
}

} // namespace vendrimoor
