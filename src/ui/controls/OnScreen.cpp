#include "ui/controls/OnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace vendrimoor {

namespace {

// Set on a window from its showing until it has been kept on screen with its frame known.
const char* const Placing = "vendrimoorPlacing";

class OnScreenFilter : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    // Windows and dialogs; popups and tool tips Qt keeps on the screen itself.
    if (window == nullptr || !window->isWindow() ||
        (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)) {
      return false;
    }
    switch (event->type()) {
    case QEvent::Show:
      window->setProperty(Placing, true);
      KeepOnScreen(window);
      // The frame's size comes from the window manager a moment later, and no event of the
      // window need tell of it: look again until it is known.
      LookAgain(window, 100);
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Expose:
      place(window);
      break;
    default:
      break;
    }
    return false;
  }

private:
  static void place(QWidget* window) {
    if (!window->property(Placing).toBool() || !window->isVisible()) {
      return;
    }
    KeepOnScreen(window);
    // The window manager has framed it and it lies on the screen: from here on it is the
    // user's to move. (A manager that places the window after framing it, as openbox now and
    // then does, gets it moved back here.)
    if (window->frameGeometry().size() != window->geometry().size() &&
        AvailableArea(window).contains(window->frameGeometry())) {
      window->setProperty(Placing, false);
    }
  }

  static void LookAgain(QWidget* window, int times) {
    QTimer::singleShot(100, window, [window, times] {
      place(window);
      if (times > 1 && window->property(Placing).toBool()) {
        LookAgain(window, times - 1);
      }
    });
  }
};

} // namespace

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget* window) {
  const QRect area = AvailableArea(window);
  if (!area.isValid()) {
    return;
  }
  QRect frame = window->frameGeometry();
  const QSize margins = frame.size() - window->geometry().size();
  if (frame.width() > area.width() || frame.height() > area.height()) {
    window->resize(std::min(frame.width(), area.width()) - margins.width(),
                   std::min(frame.height(), area.height()) - margins.height());
    frame = window->frameGeometry();
  }
  const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  if (left != frame.left() || top != frame.top()) {
    window->move(left, top);
  }
}

void KeepWindowsOnScreen() {
  static OnScreenFilter* filter = nullptr;
  if (filter == nullptr) {
    filter = new OnScreenFilter(qApp);
    qApp->installEventFilter(filter);
  }
}

} // namespace vendrimoor
