#pragma once

// Helpers for driving real windows: finding them, clicking list entries and answering the
// modal boxes and dialogs a handler opens.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace vendrimoor::test {

// An uncompressed 24-bit TGA of one colour, bottom row first as the game reads it (so the
// preview has nothing to say about how the game draws it).
inline std::string Tga(int width, int height) {
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = static_cast<char>(width & 0xFF);
  bytes[13] = static_cast<char>(width >> 8);
  bytes[14] = static_cast<char>(height & 0xFF);
  bytes[15] = static_cast<char>(height >> 8);
  bytes[16] = 24;
  for (int i = 0; i < width * height; ++i) {
    bytes += "\x20\x40\x80";
  }
  return bytes;
}

// Lets closed windows go and pending events run.
inline void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The visible top-level window of that name, or nullptr.
template <typename T = QWidget>
T* OpenWindow(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->objectName() == name) {
      return qobject_cast<T*>(window);
    }
  }
  return nullptr;
}

// The objectNames of every visible top-level window, sorted.
inline QStringList OpenWindowNames() {
  QStringList names;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      names << window->objectName();
    }
  }
  names.sort();
  return names;
}

inline void CloseAllWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    window->close();
  }
  Settle();
}

template <typename T>
T* Child(QWidget* window, const QString& name) {
  T* child = window ? window->findChild<T*>(name) : nullptr;
  if (!child) {
    qFatal("no child %s", qPrintable(name));
  }
  return child;
}

inline void Click(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton);
}

// Clicks an option button or check box on its indicator, where a user clicks it.
inline void ClickIndicator(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Clicks the entry of a list or tree that shows text.
inline void ClickEntry(QAbstractItemView* view, const QString& text, bool twice = false) {
  const auto found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                          Qt::MatchExactly | Qt::MatchRecursive);
  if (found.isEmpty()) {
    qFatal("no entry %s", qPrintable(text));
  }
  view->scrollTo(found.first());
  const QPoint at = view->visualRect(found.first()).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  if (twice) {
    // QTest sends the double-click event alone; the click before it is the first press.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }
}

// Runs action; each modal window it opens is handed to handle once, from a timer.
inline void WhileModal(const std::function<void()>& action,
                       const std::function<void(QWidget*)>& handle) {
  QTimer timer;
  timer.setInterval(0);
  QPointer<QWidget> handled;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != handled) {
      handled = modal;
      handle(modal);
    }
  });
  timer.start();
  action();
  timer.stop();
}

// Runs action, answers every message box it opens with answer where the box offers it and
// with OK otherwise, and gives each box as "title|text", in order.
inline QStringList Boxes(const std::function<void()>& action,
                         QMessageBox::StandardButton answer = QMessageBox::Ok) {
  QStringList seen;
  WhileModal(action, [&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->windowTitle() + QLatin1Char('|') + box->text();
      (box->button(answer) ? box->button(answer) : box->button(QMessageBox::Ok))->click();
    }
  });
  return seen;
}

} // namespace vendrimoor::test
