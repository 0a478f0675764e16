#pragma once

// What every window does for the keyboard and the accessibility bus: Enter presses the
// focused button, Esc presses the window's Cancel, Tab walks the controls in reading order,
// and a control is named by the caption beside it.

#include <QList>

class QAbstractButton;
class QLabel;
class QWidget;

namespace vendrimoor {

// Enter and Return press the push button that has focus. With focus elsewhere they go on
// as before: to a dialog's default button, if it has one.
void PressFocusedButtonOnEnter(QWidget* window);

// Esc presses button, as a click would.
void PressOnEscape(QWidget* window, QAbstractButton* button);

// Tab walks controls in this order and wraps round; the first has focus when the window
// opens.
void SetTabOrder(const QList<QWidget*>& controls);

// control is named on the accessibility bus by the caption's text, and the caption is its
// buddy. A caption whose text changes names the control anew by calling this again.
void NameByCaption(QLabel* caption, QWidget* control);

} // namespace vendrimoor
