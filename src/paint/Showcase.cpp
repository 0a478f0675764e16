#include "paint/Showcase.h"

#include "render/Camera.h"
#include "render/OffscreenContext.h"
#include "render/PlayerRenderer.h"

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
  OffscreenContext context;
  if (!context.ok()) {
    return {QImage(), context.error()};
  }
  // Front, side and back: the model turned to its left is the camera moved to its right.
  std::vector<QImage> views;
  {
    PlayerRenderer renderer(context.resolver());
    if (!renderer.ok()) {
      return {QImage(), renderer.error()};
    }
    renderer.setScene(&scene);
    const Bounds bounds = PlayerBounds(models, pose);
    for (const float turned : {0.0f, 90.0f, 180.0f}) {
      const OrbitCamera camera = FrontCamera(bounds, -turned);
      views.push_back(renderer.renderImage(pose, OrbitView(camera, Panel), Panel));
      if (views.back().isNull()) {
        return {QImage(), "OpenGL draws nothing"};
      }
    }
  }

  const int width = 3 * Panel.width() + 4 * Margin;
  const int height = Margin + Panel.height() + Margin + Footer;
  QImage picture(width, height, QImage::Format_ARGB32);
  picture.fill(Background);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (std::size_t i = 0; i < views.size(); ++i) {
    painter.drawImage(Margin + static_cast<int>(i) * (Panel.width() + Margin), Margin, views[i]);
  }
  const int footerTop = Margin + Panel.height() + Margin;
  int textLeft = Margin;
  if (!icon.isNull()) {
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
