#include "ui/controls/LoSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace vendrimoor {

class LoSliderTest : public QObject {
  Q_OBJECT

private slots:
  void readsZeroHalfAndFullAcrossAnEighteenHundredTwipControl_data();
  void readsZeroHalfAndFullAcrossAnEighteenHundredTwipControl();
  void pressesAndDragsMoveTheThumbOnlyInsideTheBand_data();
  void pressesAndDragsMoveTheThumbOnlyInsideTheBand();
  void writingValueDoesNotScaleAndRaisesNoChange();
  void wideningTheControlLowersTheValue();
  void realMouseEventsDragTheThumb();
};

void LoSliderTest::readsZeroHalfAndFullAcrossAnEighteenHundredTwipControl_data() {
  QTest::addColumn<float>("thumb");
  QTest::addColumn<float>("value");
  QTest::newRow("left end") << 15.0f << 0.0f;
  QTest::newRow("middle") << 900.0f << 50.0f;
  QTest::newRow("right end") << 1785.0f << 100.0f;
  QTest::newRow("last accepted position") << 1789.0f << 100.0f;
}

void LoSliderTest::readsZeroHalfAndFullAcrossAnEighteenHundredTwipControl() {
  QFETCH(float, thumb);
  QFETCH(float, value);
  LoSlider slider;
  slider.resize(120, 16);
  QCOMPARE(slider.widthTwips(), 1800);
  slider.pressAt(Qt::LeftButton, thumb);
  QCOMPARE(slider.thumbTwips(), thumb);
  QCOMPARE(slider.Value(), value);
}

// Each step is a press (button) or a drag (buttons held) at x twips; the thumb starts at 15.
void LoSliderTest::pressesAndDragsMoveTheThumbOnlyInsideTheBand_data() {
  QTest::addColumn<bool>("press");
  QTest::addColumn<int>("buttons");
  QTest::addColumn<float>("x");
  QTest::addColumn<float>("thumbAfter");
  QTest::addColumn<int>("changes");
  const int left = Qt::LeftButton;
  const int right = Qt::RightButton;
  QTest::newRow("press at 10") << true << left << 10.0f << 15.0f << 0;
  QTest::newRow("press at 11") << true << left << 11.0f << 11.0f << 1;
  QTest::newRow("press at W - 10") << true << left << 1790.0f << 15.0f << 0;
  QTest::newRow("press at W - 11") << true << left << 1789.0f << 1789.0f << 1;
  QTest::newRow("right press") << true << right << 600.0f << 15.0f << 0;
  QTest::newRow("left drag") << false << left << 600.0f << 600.0f << 1;
  QTest::newRow("left and right drag") << false << (left | right) << 600.0f << 15.0f << 0;
  QTest::newRow("drag past the end") << false << left << 1900.0f << 15.0f << 0;
  QTest::newRow("drag before the start") << false << left << -5.0f << 15.0f << 0;
}

void LoSliderTest::pressesAndDragsMoveTheThumbOnlyInsideTheBand() {
  QFETCH(bool, press);
  QFETCH(int, buttons);
  QFETCH(float, x);
  QFETCH(float, thumbAfter);
  QFETCH(int, changes);
  LoSlider slider;
  slider.resize(120, 16);
  slider.setValue(0);
  QSignalSpy spy(&slider, &LoSlider::Change);
  if (press) {
    slider.pressAt(static_cast<Qt::MouseButton>(buttons), x);
  } else {
    slider.moveTo(Qt::MouseButtons(buttons), x);
  }
  QCOMPARE(slider.thumbTwips(), thumbAfter);
  QCOMPARE(spy.count(), changes);
}

void LoSliderTest::writingValueDoesNotScaleAndRaisesNoChange() {
  LoSlider slider;
  slider.resize(120, 16);
  QCOMPARE(slider.thumbTwips(), 120.0f);
  QSignalSpy spy(&slider, &LoSlider::Change);
  slider.setValue(0);
  QCOMPARE(slider.thumbTwips(), 15.0f);
  QCOMPARE(slider.Value(), 0.0f);
  slider.setValue(50);
  QCOMPARE(slider.Value(), 3.0f);
  QCOMPARE(spy.count(), 0);
}

void LoSliderTest::wideningTheControlLowersTheValue() {
  LoSlider slider;
  slider.resize(120, 16);
  slider.pressAt(Qt::LeftButton, 900);
  QCOMPARE(slider.Value(), 50.0f);
  slider.resize(240, 16);
  QCOMPARE(slider.thumbTwips(), 900.0f);
  QCOMPARE(slider.Value(), 25.0f);
}

void LoSliderTest::realMouseEventsDragTheThumb() {
  LoSlider slider;
  slider.resize(120, 16);
  slider.setValue(0);
  slider.show();
  QVERIFY(QTest::qWaitForWindowExposed(&slider));
  QSignalSpy spy(&slider, &LoSlider::Change);
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
  QCOMPARE(slider.thumbTwips(), 300.0f);
  // QTest::mouseMove carries no buttons on every platform; send the drag event directly.
  QMouseEvent drag(QEvent::MouseMove, QPointF(119, 8), slider.mapToGlobal(QPointF(119, 8)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&slider, &drag);
  QCOMPARE(slider.thumbTwips(), 1785.0f);
  QCOMPARE(slider.Value(), 100.0f);
  QCOMPARE(spy.count(), 2);
}

} // namespace vendrimoor

QTEST_MAIN(vendrimoor::LoSliderTest)
#include "LoSliderTest.moc"
