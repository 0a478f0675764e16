/*
 * Gives LoSlider and DirectoryList accessibility interfaces through a factory that QAccessible
 * consults by class name. The slider's interface exposes its value as an integer from 0 to 100
 * that can be read and set. The list's interface presents its entries both as children and as a
 * one-column table. Row interfaces are made on demand, registered with QAccessible and cached by
 * index. Each row remembers the list's filling count: once the list is refilled, the old rows
 * report themselves invalid, and the list's next child() call deletes them all. Row actions act on
 * the list itself: "Press" opens the row's path after the call returns, and "SetFocus" makes the
 * row current.
 */
#include "ui/controls/AccessibleControls.h"

#include "ui/controls/DirectoryList.h"
#include "ui/controls/LoSlider.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <map>

namespace vendrimoor {

namespace {

// The slider: role, name (the caption that is its buddy, or its accessible name) and a
// value from 0 to 100 that an assistive tool can read and set.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  explicit SliderAccessible(LoSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  // Handing out the value interface is what lets a tool read and set the slider's value rather
  // than only its name.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) {
      // Whatever type Value() has is cut to an int, not rounded: a value of 42.7 reads as "42".
      return QString::number(static_cast<int>(slider()->Value()));
    }
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return static_cast<int>(slider()->Value()); }
  // QVariant::toInt gives 0 for a value that does not convert, so such a request moves the slider
  // to 0.
  void setCurrentValue(const QVariant& value) override { slider()->moveToValue(value.toInt()); }
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

private:
  LoSlider* slider() const { return static_cast<LoSlider*>(widget()); }
};

class DirectoryListAccessible;

// One row of a directory list, valid while the list shows the entries it was made for.
// Its name is the entry's name, its description the full path; "Press" opens the entry,
// "SetFocus" highlights it.
class DirectoryRowAccessible : public QAccessibleInterface,
                               public QAccessibleActionInterface,
                               public QAccessibleTableCellInterface {
public:
  // The filling count is taken now; every later query compares against it to tell whether this row
  // still stands for the same entry.
  DirectoryRowAccessible(DirectoryList* list, int row)
    : list_(list), row_(row), filling_(list->filling()) {}

  // The row is valid only while three things hold: the list still exists (the QPointer turns null
  // when it is destroyed), it has not been refilled, and the row is still within its count.
  bool isValid() const override {
    return list_ && list_->filling() == filling_ && row_ < list_->count();
  }
  // A row has no QObject of its own; tools reach the list through parent().
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return list_ ? list_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) {
      return {};
    }
    switch (t) {
    case QAccessible::Name:
      return list_->item(row_)->text();
    case QAccessible::Description:
      return list_->pathAt(row_);
    default:
      return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  // visualItemRect is in viewport coordinates; the top-left corner is mapped to the screen, as
  // accessibility rectangles are global.
  QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    const QRect area = list_->visualItemRect(list_->item(row_));
    return QRect(list_->viewport()->mapToGlobal(area.topLeft()), area.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QAccessible::State state() const override {
    QAccessible::State st;
    if (!isValid()) {
      st.invalid = true;
      return st;
    }
    // A folder the list does not offer (marked with its reason) cannot be chosen.
    if (!opensFolder()) {
      st.disabled = true;
    } else {
      st.selectable = true;
      st.focusable = true;
    }
    st.selected = list_->item(row_)->isSelected();
    st.focused = list_->hasFocus() && list_->currentRow() == row_;
    // A hidden list marks the row both invisible and offscreen. A visible list with the row
    // scrolled out of its viewport marks it only offscreen.
    if (!list_->isVisible() || !list_->viewport()->rect().intersects(
                                   list_->visualItemRect(list_->item(row_)))) {
      st.invisible = !list_->isVisible();
      st.offscreen = true;
    }
    return st;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  // A disabled row offers no actions; doAction checks the same thing again, since a tool may call
  // an action by name.
  QStringList actionNames() const override {
    return opensFolder() ? QStringList{pressAction(), setFocusAction()} : QStringList{};
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name == pressAction()) {
      return QStringLiteral("Opens the directory");
    }
    return QAccessibleActionInterface::localizedActionDescription(name);
  }
  void doAction(const QString& name) override {
    if (!isValid() || !opensFolder()) {
      return;
    }
    if (name == pressAction()) {
      // Opening refills the list and retires this row; the caller may still hold it, so
      // the list opens the path once the call has returned.
      const QString path = list_->pathAt(row_);
      QPointer<DirectoryList> list = list_;
      QTimer::singleShot(0, list, [list, path] {
        if (list) {
          list->setDirectory(path);
        }
      });
    } else if (name == setFocusAction()) {
      // Focus is given before the row is made current, so that the focused flag in state() holds
      // for this row.
      list_->setFocus(Qt::OtherFocusReason);
      list_->setCurrentRow(row_);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
  }

  bool isSelected() const override { return isValid() && list_->item(row_)->isSelected(); }
  int columnExtent() const override { return 1; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  int columnIndex() const override { return 0; }
  int rowExtent() const override { return 1; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int rowIndex() const override { return row_; }
  // The table is the list's own interface, the same one parent() returns.
  QAccessibleInterface* table() const override { return parent(); }

  const DirectoryList* list() const { return list_; }

  bool opensFolder() const {
    // A row opens a folder when its item is enabled, which is what separates it from an entry the
    // list shows but does not offer.
    return isValid() && (list_->item(row_)->flags() & Qt::ItemIsEnabled);
  }
  int row() const { return row_; }

private:
  QPointer<DirectoryList> list_;
  int row_;
  // The list's filling count when the row was made.
  quint64 filling_;
};

// The list: its children are its rows, in the order shown, one column without headers.
class DirectoryListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
  explicit DirectoryListAccessible(DirectoryList* list)
    : QAccessibleWidget(list, QAccessible::List) {}

  // Deletes the cached row interfaces still registered, so none outlives the list's interface.
  ~DirectoryListAccessible() override { forgetRows(); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) {
      return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return list()->count(); }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= list()->count()) {
      return nullptr;
    }
    // After a refill every cached row is deleted and the cache restarts from the new filling
    // count; filling_ starts at 0 for the first comparison.
    if (filling_ != list()->filling()) {
      forgetRows();
      filling_ = list()->filling();
    }
    const auto cached = rows_.find(index);
    if (cached != rows_.end()) {
      return QAccessible::accessibleInterface(cached->second);
    }
    auto* row = new DirectoryRowAccessible(list(), index);
    // QAccessible takes ownership of the registered row; the cache keeps only its id, and
    // forgetRows deletes it through that id.
    rows_[index] = QAccessible::registerAccessibleInterface(row);
    return row;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    // A row of another list, or one whose filling has passed, yields -1 rather than a stale index.
    const auto* row = dynamic_cast<const DirectoryRowAccessible*>(child);
    return row && row->isValid() && row->list() == list() ? row->row() : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // childAt receives screen coordinates; they are mapped into the viewport, where itemAt looks
    // them up.
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QListWidgetItem* entry = list()->itemAt(at);
    return entry ? child(list()->row(entry)) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    // With no current row, currentRow is -1, which child() rejects, so no focus child is reported.
    return list()->hasFocus() ? child(list()->currentRow()) : nullptr;
  }

  // The table view of the same rows, through which the bus selects a row.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return column == 0 ? child(row) : nullptr;
  }
  int selectedCellCount() const override { return selectedRowCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows()) {
      cells << child(row);
    }
    return cells;
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int row) const override { return list()->pathAt(row); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return 1; }
  int rowCount() const override { return list()->count(); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const QListWidgetItem* entry : list()->selectedItems()) {
      rows << list()->row(entry);
    }
    return rows;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override {
    const QListWidgetItem* entry = list()->item(row);
    return entry && entry->isSelected();
  }
  // Selecting a row makes it the list's current row; out-of-range rows return false, and
  // unselecting is not supported.
  bool selectRow(int row) override {
    if (row < 0 || row >= list()->count()) {
      return false;
    }
    list()->setCurrentRow(row);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {
    // Rows are made anew for each filling; child() notices a new one by its count.
  }

private:
  DirectoryList* list() const { return static_cast<DirectoryList*>(widget()); }

  // This is const so that child() can clear the cache too; rows_ and filling_ are mutable for that
  // reason.
  void forgetRows() const {
    for (const auto& [index, id] : rows_) {
      QAccessible::deleteAccessibleInterface(id);
    }
    rows_.clear();
  }

  mutable std::map<int, QAccessible::Id> rows_;
  mutable quint64 filling_ = 0;
};

// QAccessible calls the factory with each class name up the object's meta-object chain, namespace
// included; nullptr leaves the object to the other factories and the default interfaces.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("vendrimoor::LoSlider")) {
    return new SliderAccessible(static_cast<LoSlider*>(object));
  }
  if (className == QLatin1String("vendrimoor::DirectoryList")) {
    return new DirectoryListAccessible(static_cast<DirectoryList*>(object));
  }
  return nullptr;
}

} // namespace

void InstallAccessibleControls() {
  // The static's initializer runs once even when several threads call, so the factory is installed
  // only once.
  static const bool installed = [] {
    QAccessible::installFactory(ControlFactory);
    return true;
  }();
  (void)installed;
}

} // namespace vendrimoor
