/*
 * Keeps the thumb position in twips and derives the value from it on each read, so mouse, keys and
 * setValue all work on thumb_. Mouse positions are converted from pixels, filtered by insideBand
 * and passed to moved; keys go through moveToValue, which turns a value back into a position.
 * moved is the one path that raises Change and the accessibility value event.
 */
#include "ui/controls/LoSlider.h"

#include "ui/controls/AccessibleControls.h"
#include "ui/controls/Conversions.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace vendrimoor {

namespace {
constexpr int TrackY = 120;  // twips
constexpr int ThumbTop = 0;  // twips
constexpr int ThumbBottom = 240;
constexpr int Band = 10;      // twips at either end that take no pointer position
constexpr int PageStep = 10;
} // namespace

LoSlider::LoSlider(QWidget* parent) : QWidget(parent) {
  InstallAccessibleControls();
  setFocusPolicy(Qt::StrongFocus);
}

int LoSlider::widthTwips() const {
  return PixelsToTwips(width());
}

float LoSlider::Value() const {
  // With W = 1800: thumb 15 reads 0 (0.84 truncated), thumb 1785 reads 100.
  return std::trunc(thumb_ / static_cast<float>(widthTwips() - 15) * 100.0f);
}

void LoSlider::setValue(float v) {
  thumb_ = v + 15;
  update();
}

bool LoSlider::insideBand(float xTwips) const {
  // With W = 1800 a position counts only strictly between 10 and 1790.
  return xTwips > Band && xTwips < static_cast<float>(widthTwips() - Band);
}

void LoSlider::pressAt(Qt::MouseButton button, float xTwips) {
  if (button != Qt::LeftButton || !insideBand(xTwips)) {
    return;
  }
  moved(xTwips);
}

void LoSlider::moveTo(Qt::MouseButtons buttons, float xTwips) {
  // Equality, not a bit test: the left button with the right also held does nothing.
  if (buttons != Qt::MouseButtons(Qt::LeftButton) || !insideBand(xTwips)) {
    return;
  }
  moved(xTwips);
}

void LoSlider::moveToValue(int v) {
  v = std::clamp(v, 0, 100);
  const float span = static_cast<float>(widthTwips() - 15);
  // 0 where writing Value 0 puts the thumb, 100 at the far end, others in the middle of the
  // positions that read v, so the value reads back exactly.
  float x = 15;
  if (v == 100) {
    x = span;
  } else if (v > 0) {
    // v = 50, W = 1800: x = 50.5 * 1785 / 100 = 901.4, which reads back as 50.5 truncated to 50.
    x = (static_cast<float>(v) + 0.5f) * span / 100.0f;
  }
  // Goes straight to moved, without the band check of the mouse paths.
  moved(x);
}

void LoSlider::moved(float xTwips) {
  thumb_ = xTwips;
  update();
  emit Change();
  // Reported as the truncated integer value, after Change.
  QAccessibleValueChangeEvent event(this, static_cast<int>(Value()));
  QAccessible::updateAccessibility(&event);
}

void LoSlider::keyPressEvent(QKeyEvent* event) {
  const int value = static_cast<int>(Value());
  switch (event->key()) {
  case Qt::Key_Left:
  case Qt::Key_Down:
    // moveToValue clamps, so stepping past an end stays there yet still raises Change.
    moveToValue(value - 1);
    break;
  case Qt::Key_Right:
  case Qt::Key_Up:
    moveToValue(value + 1);
    break;
  case Qt::Key_PageDown:
    moveToValue(value - PageStep);
    break;
  case Qt::Key_PageUp:
    moveToValue(value + PageStep);
    break;
  case Qt::Key_Home:
    moveToValue(0);
    break;
  case Qt::Key_End:
    moveToValue(100);
    break;
  default:
    QWidget::keyPressEvent(event);
  }
}

QSize LoSlider::sizeHint() const {
  // Integer division of the twip sizes by TwipsPerPixel.
  return {1800 / TwipsPerPixel, ThumbBottom / TwipsPerPixel};
}

void LoSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto px = [](float twips) { return twips / TwipsPerPixel; };
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.drawLine(QPointF(0, px(TrackY)), QPointF(width(), px(TrackY)));
  painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
  painter.drawLine(QPointF(px(thumb_), px(ThumbTop)), QPointF(px(thumb_), px(ThumbBottom)));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void LoSlider::mousePressEvent(QMouseEvent* event) {
  pressAt(event->button(), static_cast<float>(event->position().x() * TwipsPerPixel));
}

void LoSlider::mouseMoveEvent(QMouseEvent* event) {
  moveTo(event->buttons(), static_cast<float>(event->position().x() * TwipsPerPixel));
}

} // namespace vendrimoor
