#include "ui/Preview.h"

#include "engine/ImageLoad.h"
#include "platform/FileError.h"
#include "platform/PictureDecoder.h"
#include "platform/TextFile.h"
#include "ui/controls/Conversions.h"
#include "ui/controls/OnScreen.h"
#include "ui/controls/WindowKeys.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QWheelEvent>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vendrimoor {

namespace {

constexpr int ImageLeft = 240; // twips
constexpr int ImageTop = 270;
// The least width of the note, so that it reads as sentences beside a small picture: the
// picture's place before a picture is shown.
constexpr int NoteWidth = 4215; // twips

int PowerOfTwoBelow(int side) {
  int power = 1;
  while (power <= side / 2) {
    power *= 2;
  }
  return power;
}

QString Size(int width, int height) {
  return QStringLiteral("%1 x %2").arg(width).arg(height);
}

// What the game does otherwise than the preview shows: the engine's loader for the file
// name's extension judges the bytes, whatever they hold. Empty when the game draws the
// picture as shown.
QString GameDrawsOtherwise(const std::string& fileName, const std::string& bytes) {
  const ImageJudgement judged = JudgeImage(fileName, bytes);
  const QString reason = FromBytes(judged.Reason);
  switch (judged.Load) {
  case ImageLoad::Drops:
    return QStringLiteral("The game does not draw this picture (%1): the game stops with an "
                          "error and drops to the menu.")
        .arg(reason);
  case ImageLoad::Skipped:
    return QStringLiteral("The game does not draw this picture (%1): it leaves the file out.")
        .arg(reason);
  case ImageLoad::Quits:
    return QStringLiteral("The game does not draw this picture (%1): the game quits.").arg(reason);
  case ImageLoad::Loads:
    break;
  }
  QStringList notes;
  if (judged.TopDown) {
    notes << QStringLiteral("The game draws this picture upside down: the file says its top "
                            "row comes first, and the game ignores that.");
  }
  const int width = PowerOfTwoBelow(judged.Width);
  const int height = PowerOfTwoBelow(judged.Height);
  if (width != judged.Width || height != judged.Height) {
    notes << QStringLiteral("The game scales this picture down to %1: it is %2 pixels, and the "
                            "game takes each side down to a power of two.")
                 .arg(Size(width, height), Size(judged.Width, judged.Height));
  }
  if (judged.EndsEarly) {
    notes << QStringLiteral("The file is cut short (%1): the game draws the rest grey.").arg(reason);
  }
  return notes.join(QLatin1Char(' '));
}

} // namespace

Preview::Preview(WizardState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("preview"));
  setWindowTitle(QStringLiteral("Preview Image File"));
  setModal(true);

  myimage = new QLabel(this);
  myimage->setObjectName(QStringLiteral("myimage"));
  myimage->setScaledContents(false);
  myimage->setGeometry(TwipsRect(ImageLeft, ImageTop, 4215, 3165));

  gamenote = new QLabel(this);
  gamenote->setObjectName(QStringLiteral("gamenote"));
  gamenote->setWordWrap(true);
  gamenote->setTextFormat(Qt::PlainText);
  gamenote->hide();

  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(TwipsRect(1800, 4710, 1215, 525));
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  // A picture saved again in the painter's editor shows at once; one that cannot be read
  // for the moment (half written) keeps the last picture.
  watch_ = new FileWatch(this);
  connect(watch_, &FileWatch::changed, this, [this] { showpicture(FromBytes(state_.PreviewPath)); });

  resize(TwipsToPixels(4680), TwipsToPixels(5325));
}

QString Preview::load() {
  const QString error = showpicture(FromBytes(state_.PreviewPath));
  watch_->watch({PathFromText(FromBytes(state_.PreviewPath))});
  QCoreApplication::processEvents();
  return error;
}

QString Preview::showpicture(const QString& filename) {
  QCoreApplication::processEvents();
  const Picture picture = LoadPicture(PathFromText(filename));
  if (!picture.ok()) {
    return FromBytes(picture.Error);
  }
  natural_ = QPixmap::fromImage(picture.Image);
  myimage->setPixmap(natural_);
  QString note;
  try {
    const std::filesystem::path path = PathFromText(filename);
    note = GameDrawsOtherwise(path.filename().string(), ReadBytes(path));
  } catch (const FileError&) {
    // Read a moment ago for the picture; a file that cannot be read again gets no note.
  }
  placeAll(100, note);
  // Too large for the screen: scaled down until the dialog fits its free area.
  const QRect area = AvailableArea(this);
  const auto fits = [&] {
    return outer_.width() <= area.width() && outer_.height() <= area.height();
  };
  if (area.isValid() && !fits()) {
    if (imagearea == nullptr) {
      imagearea = new QScrollArea(this);
      imagearea->setObjectName(QStringLiteral("imagearea"));
      imagearea->setFrameShape(QFrame::NoFrame);
      imagearea->setFocusPolicy(Qt::StrongFocus);
      myimage->setScaledContents(true);
      imagearea->setWidget(myimage);
      imagearea->viewport()->installEventFilter(this);
      imagearea->show();
      SetTabOrder({imagearea, Command1});
    }
    const QSize margins = outer_ - natural_.size();
    const double across = double(area.width() - margins.width()) / natural_.width();
    const double down = double(area.height() - margins.height()) / natural_.height();
    int percent = std::clamp(static_cast<int>(100 * std::min(across, down)), 1, 99);
    placeAll(percent, note);
    // The note grows taller as it narrows.
    while (percent > 1 && !fits()) {
      placeAll(--percent, note);
    }
    fitPercent_ = percent;
  }
  showScale();
  fittedFrame_ = QSize();
  fitOuterSize();
  QCoreApplication::processEvents();
  return {};
}

void Preview::placeAll(int percent, const QString& note) {
  percent_ = percent;
  const QSize shown = percent == 100 ? natural_.size() : natural_.size() * (percent / 100.0);
  const QRect image(QPoint(TwipsToPixels(ImageLeft), TwipsToPixels(ImageTop)), shown);
  myimage->resize(shown);
  if (imagearea != nullptr) {
    imagearea->setGeometry(image);
  } else {
    myimage->move(image.topLeft());
  }
  outer_ = QSize(TwipsToPixels(PixelsToTwips(image.width()) + 2 * ImageLeft),
                 TwipsToPixels(PixelsToTwips(image.height()) + 3 * ImageTop + 200));
  // The OK button keeps its place unless it would lie on the picture; then it goes below
  // the picture and the note.
  QRect button = TwipsRect(1800, 4710, 1215, 525);
  const bool buttonBelow = button.intersects(image);
  const QRect noteRect = placeNote(note, image, buttonBelow ? QRect() : button);
  int lowest = noteRect.isNull() ? image.bottom() : noteRect.bottom();
  if (buttonBelow) {
    button.moveTop(lowest + 1 + TwipsToPixels(ImageTop));
    lowest = button.bottom();
    outer_.setWidth(std::max(outer_.width(),
                             TwipsToPixels(PixelsToTwips(button.right() + 1) + ImageLeft)));
  }
  Command1->setGeometry(button);
  outer_.setHeight(outer_.height() + lowest - image.bottom());
}

QRect Preview::placeNote(const QString& text, const QRect& image, const QRect& button) {
  gamenote->setText(text);
  gamenote->setVisible(!text.isEmpty());
  if (text.isEmpty()) {
    return {};
  }
  const int gap = TwipsToPixels(ImageTop);
  const int width = std::max(image.width(), TwipsToPixels(NoteWidth));
  QRect note(image.left(), image.bottom() + 1 + gap, width, gamenote->heightForWidth(width));
  // The OK button keeps its place; a note it would cover goes below it.
  if (note.intersects(button)) {
    note.moveTop(button.bottom() + 1 + gap);
  }
  gamenote->setGeometry(note);
  outer_.setWidth(std::max(outer_.width(), TwipsToPixels(PixelsToTwips(width) + 2 * ImageLeft)));
  return note;
}

void Preview::showScale() {
  if (imagearea == nullptr) {
    setWindowTitle(QStringLiteral("Preview Image File"));
    return;
  }
  setWindowTitle(QStringLiteral("Preview Image File (shown at %1%)").arg(percent_));
  imagearea->setAccessibleName(QStringLiteral("Picture, shown at %1%").arg(percent_));
}

void Preview::zoom(int steps) {
  if (imagearea == nullptr) {
    return;
  }
  QList<int> levels{fitPercent_};
  for (int level : {25, 50, 100}) {
    if (level > fitPercent_) {
      levels << level;
    }
  }
  const auto at = static_cast<int>(std::max<qsizetype>(0, levels.indexOf(percent_)));
  const int next = std::clamp(at + steps, 0, static_cast<int>(levels.size()) - 1);
  percent_ = levels[next];
  myimage->resize(percent_ == 100 ? natural_.size() : natural_.size() * (percent_ / 100.0));
  showScale();
}

void Preview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Plus:
  case Qt::Key_Equal:
    zoom(1);
    break;
  case Qt::Key_Minus:
    zoom(-1);
    break;
  default:
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
}

bool Preview::eventFilter(QObject* watched, QEvent* event) {
  if (imagearea != nullptr && watched == imagearea->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      zoom(wheel->angleDelta().y() > 0 ? 1 : -1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Preview::fitOuterSize() {
  if (!outer_.isValid()) {
    return;
  }
  // Before the window manager has framed the window its frame counts as none. Fitting
  // only when the frame has changed keeps a window manager that adjusts the size from
  // being answered with resizes for ever.
  const QSize frame = frameGeometry().size() - geometry().size();
  if (frame == fittedFrame_) {
    return;
  }
  fittedFrame_ = frame;
  resize(outer_ - frame);
  if (isVisible()) {
    KeepOnScreen(this);
  }
}

bool Preview::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  switch (event->type()) {
  case QEvent::Show:
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::WindowActivate:
  case QEvent::Expose:
    fitOuterSize();
    if (event->type() == QEvent::Show) {
      KeepOnScreen(this);
    }
    break;
  default:
    break;
  }
  return handled;
}

} // namespace vendrimoor
