#pragma once

// The 3D view itself: an OpenGL widget that draws a player scene, turned by dragging with
// the left button or the arrow keys, zoomed by the wheel or + and -, moved by dragging
// with the right button or Shift and the arrow keys; Home looks from the front again.

#include "render/Camera.h"
#include "engine/PlayerScene.h"

#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace vendrimoor {

class PlayerRenderer;

class ModelViewport : public QOpenGLWidget {
  Q_OBJECT

public:
  explicit ModelViewport(QWidget* parent = nullptr);
  ~ModelViewport() override;

  // The scene to show (it must outlive its use here), or nullptr for none. The camera
  // goes back to the front when the model changes.
  void setScene(const PlayerScene* scene, bool newModel);

  void setAnimation(const PlayerAnimation& animation);
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  const OrbitCamera& camera() const { return camera_; }
  void setCamera(const OrbitCamera& camera);
  void resetCamera();

  // The pose shown now.
  PlayerPose pose() const;

  // Draws the scene with this view into a picture; a null image when OpenGL cannot.
  QImage renderImage(const PlayerPose& pose, const ViewSetup& view, QSize size);

  // "" when OpenGL works; otherwise why the view stays empty.
  QString glError() const { return glError_; }

signals:
  // A frame has been drawn with a scene (for timing the first picture).
  void sceneDrawn();
  void cameraChanged();
  // The renderer's textures, buffers and program have just been deleted, in the context
  // they were made in, which is still current: that context is going (the widget moved to
  // another window, or goes itself).
  void glReleased();

protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void releaseGl();
  double animationTime() const;
  void turn(float yaw, float pitch);
  void zoom(float factor);
  void pan(float right, float up);
  void describe();
  void startTicking();

  std::unique_ptr<PlayerRenderer> renderer_;
  QPointer<QOpenGLContext> rendererContext_; // the context renderer_ was made in
  const PlayerScene* scene_ = nullptr;
  bool sceneUploaded_ = false;
  PlayerAnimation animation_;
  OrbitCamera camera_;
  QElapsedTimer clock_;
  double pausedAt_ = 0;
  double startedAt_ = 0;
  bool paused_ = false;
  QTimer ticker_;
  QPoint lastMouse_;
  QString glError_;
};

} // namespace vendrimoor
