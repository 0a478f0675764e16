#include "ui/Preview.h"

#include "platform/PictureDecoder.h"
#include "ui/controls/Conversions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QEvent>

namespace vendrimoor {

namespace {

constexpr int ImageLeft = 240; // twips
constexpr int ImageTop = 270;

} // namespace

Preview::Preview(WizardState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("preview"));
  setWindowTitle(QStringLiteral("Preview Image File"));
  setModal(true);

  myimage = new QLabel(this);
  myimage->setObjectName(QStringLiteral("myimage"));
  myimage->setScaledContents(false);
  myimage->setGeometry(TwipsRect(ImageLeft, ImageTop, 4215, 3165));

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
  fittedFrame_ = QSize();
  fitOuterSize();
  QCoreApplication::processEvents();
  return {};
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
