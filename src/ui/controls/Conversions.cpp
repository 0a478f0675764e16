/*
 * Converts texts and paths between the core's std types and Qt's, and layout measures between
 * twips and pixels, and adjusts window fonts. On Windows, paths pass through wide strings;
 * elsewhere, through Qt's encoding for file names.
 */
#include "ui/controls/Conversions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QWidget>

namespace vendrimoor {

std::string ToBytes(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromBytes(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString PathText(const std::filesystem::path& path) {
#ifdef _WIN32
  return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path PathFromText(const QString& text) {
#ifdef _WIN32
  return std::filesystem::path(text.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

int TwipsToPixels(int twips) {
  const int half = TwipsPerPixel / 2;
  // With half = 7, a value rounds up from its eighth twip on: 7 twips give 0 pixels, 8 give 1, and
  // 22 give 1. Negatives are mirrored, so -8 gives -1.
  return twips >= 0 ? (twips + half) / TwipsPerPixel : -((-twips + half) / TwipsPerPixel);
}

int PixelsToTwips(int pixels) {
  return pixels * TwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

void UseDesignFont(QWidget* window) {
  QFont font = window->font();
  // Only the size changes; the family and style of the window's font stay.
  font.setPointSize(8);
  window->setFont(font);
}

void CondenseUntilFits(QWidget* control, const std::function<bool()>& fits) {
  QFont font = control->font();
  // fits() is checked before each step. The stretch goes 96, 92 and so on down to 60, and is left
  // at 60 when nothing fits.
  for (int stretch = 96; !fits() && stretch >= 60; stretch -= 4) {
    font.setStretch(stretch);
    control->setFont(font);
  }
}

} // namespace vendrimoor
