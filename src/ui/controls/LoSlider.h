#pragma once

#include <QWidget>

namespace vendrimoor {

// The bot window's slider: a horizontal track and a short vertical thumb that the left
// mouse button drags. Its geometry and arithmetic are kept in twips (15 to a pixel), so
// the value reads exactly as the bot window expects: 0 at the left end, 100 at the right
// end of an 1800-twip control. It takes focus by Tab and by click, and the keys of a
// standard slider step its value.
class LoSlider : public QWidget {
  Q_OBJECT

public:
  explicit LoSlider(QWidget* parent = nullptr);

  // The integer part of p / (W - 15) * 100, where p is the thumb and W the width in twips.
  float Value() const;
  // Puts the thumb at v + 15 twips, without scaling by the width, and raises no Change.
  void setValue(float v);

  float thumbTwips() const { return thumb_; }
  int widthTwips() const;

  // Mouse input in twips. A press counts for the left button inside the band
  // 10 < x < W - 10; a move counts while the left button alone is held, inside the band.
  void pressAt(Qt::MouseButton button, float xTwips);
  void moveTo(Qt::MouseButtons buttons, float xTwips);

  // Puts the thumb where Value reads v (0 to 100) and raises Change, as a key press does.
  void moveToValue(int v);

  QSize sizeHint() const override;

signals:
  void Change();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Arrows step by 1, Page Up and Page Down by 10, Home and End go to the ends.
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool insideBand(float xTwips) const;
  void moved(float xTwips);

  float thumb_ = 120; // p, in twips
};

} // namespace vendrimoor
