#include "ui/controls/LoSlider.h"

#include "ui/controls/Conversions.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace vendrimoor {

namespace {
constexpr int TrackY = 120;  // twips
constexpr int ThumbTop = 0;  // twips
constexpr int ThumbBottom = 240;
constexpr int Band = 10;      // twips at either end that take no pointer position
} // namespace

LoSlider::LoSlider(QWidget* parent) : QWidget(parent) {
}

int LoSlider::widthTwips() const {
  return PixelsToTwips(width());
}

float LoSlider::Value() const {
  return std::trunc(thumb_ / static_cast<float>(widthTwips() - 15) * 100.0f);
}

void LoSlider::setValue(float v) {
  thumb_ = v + 15;
  update();
}

bool LoSlider::insideBand(float xTwips) const {
  return xTwips > Band && xTwips < static_cast<float>(widthTwips() - Band);
}

void LoSlider::pressAt(Qt::MouseButton button, float xTwips) {
  if (button != Qt::LeftButton || !insideBand(xTwips)) {
    return;
  }
  thumb_ = xTwips;
  update();
  emit Change();
}

void LoSlider::moveTo(Qt::MouseButtons buttons, float xTwips) {
  if (buttons != Qt::MouseButtons(Qt::LeftButton) || !insideBand(xTwips)) {
    return;
  }
  thumb_ = xTwips;
  update();
  emit Change();
}

QSize LoSlider::sizeHint() const {
  return {1800 / TwipsPerPixel, ThumbBottom / TwipsPerPixel};
}

void LoSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto px = [](float twips) { return twips / TwipsPerPixel; };
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
  painter.drawLine(QPointF(0, px(TrackY)), QPointF(width(), px(TrackY)));
  painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
  painter.drawLine(QPointF(px(thumb_), px(ThumbTop)), QPointF(px(thumb_), px(ThumbBottom)));
}

void LoSlider::mousePressEvent(QMouseEvent* event) {
  pressAt(event->button(), static_cast<float>(event->position().x() * TwipsPerPixel));
}

void LoSlider::mouseMoveEvent(QMouseEvent* event) {
  moveTo(event->buttons(), static_cast<float>(event->position().x() * TwipsPerPixel));
}

} // namespace vendrimoor
