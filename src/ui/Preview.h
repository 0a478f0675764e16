#pragma once

// The preview dialog: the selected image file at its natural size, as the painter's editor
// shows it, and under it a note when the game draws the picture otherwise.

#include "state/WizardState.h"
#include "ui/controls/FileWatch.h"

#include <QDialog>
#include <QPixmap>
#include <QSize>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollArea;

namespace vendrimoor {

class Preview : public QDialog {
  Q_OBJECT

public:
  explicit Preview(WizardState& state, QWidget* parent = nullptr);

  // Shows the picture at PreviewPath. The reason, when it cannot be read; "" on success.
  QString load();

  // Puts the picture into myimage at its natural size and fits the dialog's outer size to it:
  // the picture plus twice myimage's left across, plus three times its top and 200 twips
  // down. The OK button keeps its place, so below a picture of small size it lies outside;
  // over a picture that reaches its place it moves below the picture. When the game draws
  // the picture otherwise, the note under it says how, and the outer size grows by the note
  // (and is at least wide enough for it to read as sentences). A picture for which the
  // screen's free area is too small is shown scaled down to fit, in a scrolling area, the
  // scale in the title; + and - (or Ctrl and the wheel) zoom it, up to its natural size.
  QString showpicture(const QString& filename);

  // The outer size (frame and title bar included) the dialog is given.
  QSize outerSize() const { return outer_; }

  // The scale the picture is shown at, in percent (100 at its natural size).
  int scalePercent() const { return percent_; }

protected:
  // The window manager reports the frame only after the window has appeared; each time the
  // frame turns out different, the outer size is fitted again.
  bool event(QEvent* event) override;

  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fitOuterSize();
  // Places the picture shown at percent of its natural size, the note and the OK button,
  // and works out the outer size they give.
  void placeAll(int percent, const QString& note);
  // Places the note under the picture, below button when it would lie under it; the note's
  // place, or an empty one when there is no note.
  QRect placeNote(const QString& text, const QRect& image, const QRect& button);
  // Shows the picture at another scale in its scrolling area, the dialog's size kept.
  void zoom(int steps);
  void showScale();

  QPixmap natural_;
  int percent_ = 100;
  int fitPercent_ = 100;
  QScrollArea* imagearea = nullptr; // only for a picture shown scaled

  WizardState& state_;
  QSize outer_;
  QSize fittedFrame_;
  QLabel* myimage;
  QLabel* gamenote; // how the game draws the picture, when not as shown
  QPushButton* Command1;
  FileWatch* watch_; // the picture shown, shown again when an editor saves it
};

} // namespace vendrimoor
