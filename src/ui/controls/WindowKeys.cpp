/*
 * Adds event filters to a top-level window so that plain Enter or Return clicks the focused push
 * button and plain Esc clicks a chosen button, and links tab order and captions for keyboard and
 * accessibility use. Each filter is parented to its window, so it goes when the window does. It
 * acts only on events sent to that window, and it swallows a key only when it clicks.
 */
#include "ui/controls/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace vendrimoor {

namespace {

bool IsPlainKey(const QEvent* event, std::initializer_list<int> keys) {
  if (event->type() != QEvent::KeyPress) {
    return false;
  }
  const auto* key = static_cast<const QKeyEvent*>(event);
  // The keypad modifier is dropped so keypad Enter counts as plain, while Shift+Enter or Ctrl+Esc
  // pass through untouched.
  const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) {
    return false;
  }
  for (int k : keys) {
    if (key->key() == k) {
      return true;
    }
  }
  return false;
}

// A push button without autoDefault passes Enter on to its window, where a dialog gives it
// to the default button. This filter sits on the window and sees that key first.
class EnterFilter : public QObject {
public:
  explicit EnterFilter(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || !IsPlainKey(event, {Qt::Key_Return, Qt::Key_Enter})) {
      return false;
    }
    // Focus is read at each key press, so whichever button has focus then is clicked. A button in
    // another window, or disabled or hidden, leaves the key to Qt.
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || button->window() != window_ || !button->isEnabled() ||
        !button->isVisible()) {
      return false;
    }
    button->click();
    return true;
  }

private:
  QWidget* window_;
};

class EscapeFilter : public QObject {
public:
  EscapeFilter(QWidget* window, QAbstractButton* button)
    : QObject(window), window_(window), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || !button_ || !IsPlainKey(event, {Qt::Key_Escape})) {
      return false;
    }
    button_->click();
    return true;
  }

private:
  QWidget* window_;
  // The QPointer becomes null if the button is deleted, and from then on Esc passes on unhandled.
  QPointer<QAbstractButton> button_;
};

} // namespace

void PressFocusedButtonOnEnter(QWidget* window) {
  window->installEventFilter(new EnterFilter(window));
}

void PressOnEscape(QWidget* window, QAbstractButton* button) {
  window->installEventFilter(new EscapeFilter(window, button));
}

void SetTabOrder(const QList<QWidget*>& controls) {
  for (qsizetype i = 1; i < controls.size(); ++i) {
    QWidget::setTabOrder(controls[i - 1], controls[i]);
  }
  if (!controls.isEmpty()) {
    controls.first()->setFocus(Qt::OtherFocusReason);
  }
}

void NameByCaption(QLabel* caption, QWidget* control) {
  caption->setBuddy(control);
  control->setAccessibleName(caption->text());
}

} // namespace vendrimoor
