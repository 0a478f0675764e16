/*
 * Poses the scene's models, at the default PlayerAnimation at time 0 when the scene has animations
 * and otherwise at PosePlayer's pose, has DrawTurned render them at three turns into panels, then
 * sets those panels side by side on a dark picture above a footer with the icon and the names.
 * When DrawTurned reports an error, the result is a null picture carrying that error.
 */
#include "paint/Showcase.h"

#include "render/TurnedPictures.h"

#include <QFont>
#include <QPainter>
#include <QString>

namespace vendrimoor {

namespace {

constexpr int Margin = 16;
constexpr QSize Panel(256, 384);
constexpr int Footer = 96;
constexpr int IconSide = 64;
const QColor Background(32, 36, 40);

// The names arrive as bytes and are read in the local 8-bit encoding.
QString Text(const std::string& bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

Showcase MakeShowcase(const PlayerScene& scene, const QImage& icon, const ShowcaseText& text) {
  const PlayerModels& models = scene.Files.Models;
  PlayerPose pose = PosePlayer(models, {}, {});
  if (scene.Files.Animations) {
    pose = PoseAtTime(models, *scene.Files.Animations, PlayerAnimation{}, 0);
  }
  // Front, side and back.
  const TurnedPictures drawn = DrawTurned(scene, pose, Panel, {0.0, 90.0, 180.0});
  if (!drawn.Error.empty()) {
    return {QImage(), drawn.Error};
  }
  const std::vector<QImage>& views = drawn.Pictures;

  // With these constants the picture is 3*256 + 4*16 = 832 pixels wide and 16 + 384 + 16 + 96 =
  // 512 high: a margin before, between and after the three panels.
  const int width = 3 * Panel.width() + 4 * Margin;
  const int height = Margin + Panel.height() + Margin + Footer;
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Background);
  QPainter painter(&picture);
  // The icon may be any size and is scaled into a 64x64 square, so smooth scaling keeps it from
  // looking blocky.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (std::size_t i = 0; i < views.size(); ++i) {
    // Panel i starts at x = 16 + i*272, one panel width plus one margin apart.
    painter.drawImage(Margin + static_cast<int>(i) * (Panel.width() + Margin), Margin, views[i]);
  }
  const int footerTop = Margin + Panel.height() + Margin;
  int textLeft = Margin;
  if (!icon.isNull()) {
    // The footer starts at y = 416, and the icon's top is 416 + (96 - 64)/2 - 8 = 424.
    painter.drawImage(QRect(Margin, footerTop + (Footer - IconSide) / 2 - Margin / 2, IconSide, IconSide),
                      icon);
    textLeft += IconSide + Margin;
  }
  painter.setPen(QColor(235, 235, 235));
  QFont title = painter.font();
  title.setPixelSize(28);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QPoint(textLeft, footerTop + 30),
                   Text(text.Skin) + QStringLiteral(" for ") + Text(text.Model));
  if (!text.Author.empty()) {
    QFont byline = painter.font();
    byline.setPixelSize(20);
    byline.setBold(false);
    painter.setFont(byline);
    painter.drawText(QPoint(textLeft, footerTop + 62), QStringLiteral("by ") + Text(text.Author));
  }
  painter.end();
  return {picture, {}};
}

} // namespace vendrimoor
