#pragma once

// The preview dialog: the selected image file at its natural size, as the painter's editor
// shows it, and under it a note when the game draws the picture otherwise.

#include "state/WizardState.h"

#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace vendrimoor {

class Preview : public QDialog {
  Q_OBJECT

public:
  explicit Preview(WizardState& state, QWidget* parent = nullptr);

  // Shows the picture at PreviewPath. The reason, when it cannot be read; "" on success.
  QString load();

  // Puts the picture into myimage at its natural size and fits the dialog's outer size to it:
  // the picture plus twice myimage's left across, plus three times its top and 200 twips
  // down. The OK button keeps its place, so below a picture of small size it lies outside.
  // When the game draws the picture otherwise, the note under it says how, and the outer
  // size grows by the note (and is at least wide enough for it to read as sentences).
  QString showpicture(const QString& filename);

  // The outer size (frame and title bar included) the dialog is given.
  QSize outerSize() const { return outer_; }

protected:
  // The window manager reports the frame only after the window has appeared; each time the
  // frame turns out different, the outer size is fitted again.
  bool event(QEvent* event) override;

private:
  void fitOuterSize();
  void placeNote(const QString& text);

  WizardState& state_;
  QSize outer_;
  QSize fittedFrame_;
  QLabel* myimage;
  QLabel* gamenote; // how the game draws the picture, when not as shown
  QPushButton* Command1;
};

} // namespace vendrimoor
