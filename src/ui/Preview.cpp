#include "ui/Preview.h"

#include "engine/ImageLoad.h"
#include "platform/FileError.h"
#include "platform/PictureDecoder.h"
#include "platform/TextFile.h"
#include "ui/controls/Conversions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QEvent>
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

  resize(TwipsToPixels(4680), TwipsToPixels(5325));
}

QString Preview::load() {
  const QString error = showpicture(FromBytes(state_.PreviewPath));
  QCoreApplication::processEvents();
  return error;
}

QString Preview::showpicture(const QString& filename) {
  QCoreApplication::processEvents();
  const Picture picture = LoadPicture(PathFromText(filename));
  if (!picture.ok()) {
    return FromBytes(picture.Error);
  }
  myimage->setPixmap(QPixmap::fromImage(picture.Image));
  myimage->resize(picture.Image.size());
  outer_ = QSize(TwipsToPixels(PixelsToTwips(myimage->width()) + 2 * ImageLeft),
                 TwipsToPixels(PixelsToTwips(myimage->height()) + 3 * ImageTop + 200));
  QString note;
  try {
    const std::filesystem::path path = PathFromText(filename);
    note = GameDrawsOtherwise(path.filename().string(), ReadBytes(path));
  } catch (const FileError&) {
    // Read a moment ago for the picture; a file that cannot be read again gets no note.
  }
  placeNote(note);
  fittedFrame_ = QSize();
  fitOuterSize();
  QCoreApplication::processEvents();
  return {};
}

void Preview::placeNote(const QString& text) {
  gamenote->setText(text);
  gamenote->setVisible(!text.isEmpty());
  if (text.isEmpty()) {
    return;
  }
  const int gap = TwipsToPixels(ImageTop);
  const QRect image = myimage->geometry();
  const int width = std::max(image.width(), TwipsToPixels(NoteWidth));
  QRect note(image.left(), image.bottom() + 1 + gap, width, gamenote->heightForWidth(width));
  // The OK button keeps its place; a note it would cover goes below it.
  const QRect button = Command1->geometry();
  if (note.intersects(button)) {
    note.moveTop(button.bottom() + 1 + gap);
  }
  gamenote->setGeometry(note);
  outer_.setWidth(std::max(outer_.width(), TwipsToPixels(PixelsToTwips(width) + 2 * ImageLeft)));
  outer_.setHeight(outer_.height() + note.bottom() - image.bottom());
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
    break;
  default:
    break;
  }
  return handled;
}

} // namespace vendrimoor
