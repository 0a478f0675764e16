/*
 * Tests LoSlider, which keeps its thumb position in twips (15 per pixel, so 120 pixels read 1800)
 * and reads a value from 0 to 100 from it. The tests cover where presses and drags are accepted,
 * how setValue and widening change the reading, real mouse events, keys, focus and accessibility.
 * Each test builds its own slider, often at 120 by 16 pixels, and counts Change signals with a
 * QSignalSpy.
 */
#include "ui/controls/LoSlider.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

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
  void keysStepTheValueAndEachPressIsAChange_data();
  void keysStepTheValueAndEachPressIsAChange();
  void takesFocusByTabAndByClick();
  void reportsItselfAsASliderNamedByItsCaptionWithASettableValue();
};

void LoSliderTest::readsZeroHalfAndFullAcrossAnEighteenHundredTwipControl_data() {
  QTest::addColumn<float>("thumb");
  QTest::addColumn<float>("value");
  QTest::newRow("left end") << 15.0f << 0.0f;
  QTest::newRow("middle") << 900.0f << 50.0f;
  QTest::newRow("right end") << 1785.0f << 100.0f;
  // 1789 is the last position the band test accepts, and it still reads 100, as does 1785.
  QTest::newRow("last accepted position") << 1789.0f << 100.0f;
}

void LoSliderTest::readsZeroHalfAndFullAcrossAnEighteenHundredTwipControl() {
  QFETCH(float, thumb);
  QFETCH(float, value);
  LoSlider slider;
  slider.resize(120, 16);
  // 120 pixels at 15 twips each make 1800.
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
  // A press 10 twips from either edge is ignored and 11 is accepted. With W at 1800, that means
  // 1790 is refused and 1789 is taken.
  QTest::newRow("press at 10") << true << left << 10.0f << 15.0f << 0;
  QTest::newRow("press at 11") << true << left << 11.0f << 11.0f << 1;
  QTest::newRow("press at W - 10") << true << left << 1790.0f << 15.0f << 0;
  QTest::newRow("press at W - 11") << true << left << 1789.0f << 1789.0f << 1;
  // Only the left button moves the thumb, and it raises no Change.
  QTest::newRow("right press") << true << right << 600.0f << 15.0f << 0;
  QTest::newRow("left drag") << false << left << 600.0f << 600.0f << 1;
  // A drag with both buttons held is ignored.
  QTest::newRow("left and right drag") << false << (left | right) << 600.0f << 15.0f << 0;
  // A drag outside the band leaves the thumb at 15 and raises no Change.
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
  // setValue(0) puts the thumb at 15, where every row starts.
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
  // A new slider's thumb sits at 120 twips before any value is written.
  QCOMPARE(slider.thumbTwips(), 120.0f);
  QSignalSpy spy(&slider, &LoSlider::Change);
  slider.setValue(0);
  QCOMPARE(slider.thumbTwips(), 15.0f);
  QCOMPARE(slider.Value(), 0.0f);
  // setValue(50) reads back 3, not 50, so a written value is not scaled to the width. It also
  // raises no Change.
  slider.setValue(50);
  QCOMPARE(slider.Value(), 3.0f);
  QCOMPARE(spy.count(), 0);
}

void LoSliderTest::wideningTheControlLowersTheValue() {
  LoSlider slider;
  slider.resize(120, 16);
  // 900 twips reads 50 at 1800 twips wide. After doubling to 240 pixels the thumb stays at 900 and
  // reads 25.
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
  // Pixel 20 times 15 gives a thumb at 300 twips.
  QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
  QCOMPARE(slider.thumbTwips(), 300.0f);
  // QTest::mouseMove carries no buttons on every platform; send the drag event directly.
  QMouseEvent drag(QEvent::MouseMove, QPointF(119, 8), slider.mapToGlobal(QPointF(119, 8)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&slider, &drag);
  QCOMPARE(slider.thumbTwips(), 1785.0f);
  QCOMPARE(slider.Value(), 100.0f);
  // The press and the drag each raise one Change.
  QCOMPARE(spy.count(), 2);
}

// Each row starts from the value "from" (put there by the mouse) and presses one key.
void LoSliderTest::keysStepTheValueAndEachPressIsAChange_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("value");
  QTest::newRow("Right") << 50 << int(Qt::Key_Right) << 51;
  QTest::newRow("Up") << 50 << int(Qt::Key_Up) << 51;
  QTest::newRow("Left") << 50 << int(Qt::Key_Left) << 49;
  QTest::newRow("Down") << 50 << int(Qt::Key_Down) << 49;
  QTest::newRow("Page Up") << 50 << int(Qt::Key_PageUp) << 60;
  QTest::newRow("Page Down") << 50 << int(Qt::Key_PageDown) << 40;
  QTest::newRow("Home") << 50 << int(Qt::Key_Home) << 0;
  QTest::newRow("End") << 50 << int(Qt::Key_End) << 100;
  QTest::newRow("Page Up near the end") << 95 << int(Qt::Key_PageUp) << 100;
  QTest::newRow("Left at the start") << 0 << int(Qt::Key_Left) << 0;
  QTest::newRow("Right at the end") << 100 << int(Qt::Key_Right) << 100;
  QTest::newRow("Right from 98") << 98 << int(Qt::Key_Right) << 99;
}

void LoSliderTest::keysStepTheValueAndEachPressIsAChange() {
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, value);
  LoSlider slider;
  slider.resize(120, 16);
  slider.setValue(0);
  if (from > 0) {
    // The first position, from the left, that reads from.
    slider.pressAt(Qt::LeftButton, std::ceil(static_cast<float>(from) * 1785.0f / 100.0f));
  }
  QCOMPARE(slider.Value(), float(from));
  QSignalSpy spy(&slider, &LoSlider::Change);
  QTest::keyClick(&slider, Qt::Key(key));
  QCOMPARE(slider.Value(), float(value));
  // Exactly one Change for each key press, even where the value cannot move, as on Left at 0 and
  // Right at 100.
  QCOMPARE(spy.count(), 1);
  // Every value a key reaches reads back exactly, all the way up and down again.
  if (from == 0 && key == Qt::Key_Left) {
    for (int v = 1; v <= 100; ++v) {
      QTest::keyClick(&slider, Qt::Key_Right);
      QCOMPARE(slider.Value(), float(v));
    }
    // Stepping up by Right ends with the thumb at 1785, and Home returns it to 15.
    QCOMPARE(slider.thumbTwips(), 1785.0f);
    QTest::keyClick(&slider, Qt::Key_Home);
    QCOMPARE(slider.thumbTwips(), 15.0f);
  }
}

void LoSliderTest::takesFocusByTabAndByClick() {
  QWidget window;
  auto* first = new LoSlider(&window);
  auto* second = new LoSlider(&window);
  first->setGeometry(0, 0, 120, 16);
  second->setGeometry(0, 20, 120, 16);
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // A click gives the second slider focus. Tab from there wraps round to the first.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(60, 8));
  QVERIFY(second->hasFocus());
  QTest::keyClick(&window, Qt::Key_Tab);
  QVERIFY(first->hasFocus());
}

void LoSliderTest::reportsItselfAsASliderNamedByItsCaptionWithASettableValue() {
  QWidget window;
  auto* caption = new QLabel(QStringLiteral("Attack Skill"), &window);
  auto* slider = new LoSlider(&window);
  slider->setGeometry(0, 20, 120, 16);
  // The buddy caption is what the accessibility interface reports as the slider's name.
  caption->setBuddy(slider);
  slider->setValue(0);
  window.show();
  // The spy starts after setValue, which raises no Change anyway, so only the accessible write is
  // counted.
  QSignalSpy spy(slider, &LoSlider::Change);

  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(slider);
  QCOMPARE(iface->role(), QAccessible::Slider);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Attack Skill"));
  QVERIFY(iface->state().focusable);
  QAccessibleValueInterface* value = iface->valueInterface();
  QVERIFY(value);
  QCOMPARE(value->currentValue().toInt(), 0);
  QCOMPARE(value->minimumValue().toInt(), 0);
  QCOMPARE(value->maximumValue().toInt(), 100);
  value->setCurrentValue(57);
  QCOMPARE(slider->Value(), 57.0f);
  QCOMPARE(value->currentValue().toInt(), 57);
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("57"));
  // Writing the value through the accessibility interface raises one Change, unlike setValue.
  QCOMPARE(spy.count(), 1);
  // 250 is held to the maximum, so it reads 100.
  value->setCurrentValue(250);
  QCOMPARE(slider->Value(), 100.0f);
}

} // namespace vendrimoor

// Builds the application and runs each private slot as a test, once for every data row.
QTEST_MAIN(vendrimoor::LoSliderTest)
#include "LoSliderTest.moc"
