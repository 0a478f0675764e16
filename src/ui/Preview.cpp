#include "ui/Preview.h"

#include "platform/PictureDecoder.h"
#include "ui/controls/Conversions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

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
  applyOuterSize();
  QCoreApplication::processEvents();
  return {};
}

void Preview::applyOuterSize() {
  if (!outer_.isValid()) {
    return;
  }
  // The frame is known once the window exists; before that it counts as none.
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(outer_ - frame);
}

void Preview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system adds its frame as the window appears; fit again once it has.
  applyOuterSize();
  QTimer::singleShot(0, this, &Preview::applyOuterSize);
}

} // namespace vendrimoor
