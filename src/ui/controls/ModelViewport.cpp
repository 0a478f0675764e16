#include "ui/controls/ModelViewport.h"

#include "render/PlayerRenderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vendrimoor {

namespace {

constexpr float TurnPerPixel = 0.5f;  // degrees
constexpr float TurnPerKey = 10.0f;   // degrees
constexpr float ZoomPerStep = 1.15f;
constexpr int FrameInterval = 16;     // milliseconds, about 60 frames a second
// A sequence that does not loop (an attack) plays again after this pause.
constexpr double ReplayPause = 500;

} // namespace

ModelViewport::ModelViewport(QWidget* parent) : QOpenGLWidget(parent) {
  setObjectName(QStringLiteral("ModelViewport"));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Model view"));
  setMinimumSize(240, 240);
  clock_.start();
  ticker_.setInterval(FrameInterval);
  connect(&ticker_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  describe();
}

ModelViewport::~ModelViewport() {
  releaseGl();
  // QOpenGLWidget deletes the context after this destructor: its signal must not reach
  // this object any more.
  if (rendererContext_) {
    disconnect(rendererContext_, nullptr, this, nullptr);
  }
}

void ModelViewport::releaseGl() {
  if (!renderer_) {
    return;
  }
  // The renderer's destructor deletes its GL objects, which needs their context current.
  makeCurrent();
  renderer_.reset();
  emit glReleased();
  doneCurrent();
}

void ModelViewport::initializeGL() {
  QOpenGLContext* gl = context();
  if (renderer_) {
    // Released already when its context went (releaseGl). Made in this context, which is
    // current now, it is deleted here; made in one that went without the signal, its
    // objects went with that context, and deleting their names here could delete Qt's
    // own objects of this context that got the same names, so it is let go unused.
    if (rendererContext_ == gl) {
      renderer_.reset();
    } else {
      static_cast<void>(renderer_.release());
    }
  }
  // A widget moved to another window gets a new context, and the old one is deleted.
  connect(gl, &QOpenGLContext::aboutToBeDestroyed, this, &ModelViewport::releaseGl,
          Qt::UniqueConnection);
  rendererContext_ = gl;
  renderer_ = std::make_unique<PlayerRenderer>(
      [gl](const char* name) { return reinterpret_cast<void*>(gl->getProcAddress(name)); });
  glError_ = renderer_->ok() ? QString() : QString::fromStdString(renderer_->error());
  sceneUploaded_ = false;
}

void ModelViewport::setScene(const PlayerScene* scene, bool newModel) {
  scene_ = scene;
  sceneUploaded_ = false;
  if (newModel) {
    startedAt_ = static_cast<double>(clock_.elapsed());
    pausedAt_ = startedAt_;
    resetCamera();
  }
  startTicking();
  describe();
  update();
}

void ModelViewport::startTicking() {
  // Frames are drawn only while something moves in a view that can be seen.
  if (scene_ && !paused_ && isVisible()) {
    ticker_.start();
  } else {
    ticker_.stop();
  }
}

void ModelViewport::showEvent(QShowEvent* event) {
  QOpenGLWidget::showEvent(event);
  startTicking();
}

void ModelViewport::hideEvent(QHideEvent* event) {
  QOpenGLWidget::hideEvent(event);
  ticker_.stop();
}

void ModelViewport::setAnimation(const PlayerAnimation& animation) {
  animation_ = animation;
  startedAt_ = static_cast<double>(clock_.elapsed());
  pausedAt_ = startedAt_;
  describe();
  update();
}

void ModelViewport::setPaused(bool paused) {
  if (paused == paused_) {
    return;
  }
  paused_ = paused;
  const double now = static_cast<double>(clock_.elapsed());
  if (paused) {
    pausedAt_ = now;
  } else {
    startedAt_ += now - pausedAt_;
  }
  startTicking();
  describe();
  update();
}

double ModelViewport::animationTime() const {
  const double now = paused_ ? pausedAt_ : static_cast<double>(clock_.elapsed());
  return now - startedAt_;
}

PlayerPose ModelViewport::pose() const {
  if (!scene_) {
    return {};
  }
  const PlayerModels& models = scene_->Files.Models;
  if (!scene_->Files.Animations) {
    return PosePlayer(models, {}, {});
  }
  const auto& sequences = scene_->Files.Animations->Animations;
  const auto time = [&](int number) {
    const Animation& a = sequences[number];
    const double ms = animationTime();
    if (a.LoopFrames > 0 || a.FrameCount <= 1 || a.FrameLerp <= 0) {
      return ms;
    }
    const double length = double(a.FrameCount) * a.FrameLerp + ReplayPause;
    return std::fmod(ms, length);
  };
  return PosePlayer(models, PoseAt(sequences[animation_.Legs], time(animation_.Legs)),
                    PoseAt(sequences[animation_.Torso], time(animation_.Torso)));
}

void ModelViewport::paintGL() {
  if (!renderer_ || !renderer_->ok()) {
    return;
  }
  if (!sceneUploaded_) {
    renderer_->setScene(scene_);
    sceneUploaded_ = true;
  }
  ViewSetup view = OrbitView(camera_, size());
  view.Background = palette().color(QPalette::Window).darker(160);
  const qreal ratio = devicePixelRatioF();
  renderer_->render(pose(), view,
                    QSize(qRound(width() * ratio), qRound(height() * ratio)));
  if (scene_) {
    emit sceneDrawn();
  }
}

QImage ModelViewport::renderImage(const PlayerPose& pose, const ViewSetup& view, QSize size) {
  if (!renderer_ || !renderer_->ok()) {
    return {};
  }
  makeCurrent();
  if (!sceneUploaded_) {
    renderer_->setScene(scene_);
    sceneUploaded_ = true;
  }
  QImage image = renderer_->renderImage(pose, view, size);
  doneCurrent();
  return image;
}

void ModelViewport::setCamera(const OrbitCamera& camera) {
  camera_ = camera;
  camera_.Pitch = std::clamp(camera_.Pitch, -85.0f, 85.0f);
  camera_.Distance = std::clamp(camera_.Distance, 4.0f, 4000.0f);
  describe();
  emit cameraChanged();
  update();
}

void ModelViewport::resetCamera() {
  if (!scene_) {
    setCamera(OrbitCamera{});
    return;
  }
  // Framed on the standing pose, so running does not move the camera.
  const PlayerModels& models = scene_->Files.Models;
  PlayerPose standing = PosePlayer(models, {}, {});
  if (scene_->Files.Animations) {
    standing = PoseAtTime(models, *scene_->Files.Animations, PlayerAnimation{}, 0);
  }
  setCamera(FrontCamera(PlayerBounds(models, standing)));
}

void ModelViewport::turn(float yaw, float pitch) {
  OrbitCamera camera = camera_;
  camera.Yaw = std::fmod(camera.Yaw + yaw, 360.0f);
  camera.Pitch += pitch;
  setCamera(camera);
}

void ModelViewport::zoom(float factor) {
  OrbitCamera camera = camera_;
  camera.Distance *= factor;
  setCamera(camera);
}

void ModelViewport::pan(float right, float up) {
  OrbitCamera camera = camera_;
  camera.Target = camera.Target + camera.right() * right + camera.up() * up;
  setCamera(camera);
}

void ModelViewport::mousePressEvent(QMouseEvent* event) {
  lastMouse_ = event->position().toPoint();
  setFocus(Qt::MouseFocusReason);
}

void ModelViewport::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QPoint delta = at - lastMouse_;
  lastMouse_ = at;
  if (event->buttons() & Qt::LeftButton) {
    turn(-float(delta.x()) * TurnPerPixel, float(delta.y()) * TurnPerPixel);
  } else if (event->buttons() & Qt::RightButton) {
    // One pixel moves the target by what one pixel covers at its distance.
    const float halfHeight = camera_.Distance * std::tan(camera_.FovY * 3.14159265f / 360);
    const float perPixel = 2 * halfHeight / float(std::max(1, height()));
    pan(-float(delta.x()) * perPixel, float(delta.y()) * perPixel);
  }
}

void ModelViewport::wheelEvent(QWheelEvent* event) {
  const float steps = float(event->angleDelta().y()) / 120.0f;
  zoom(std::pow(ZoomPerStep, -steps));
  event->accept();
}

void ModelViewport::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const float step = camera_.Distance * 0.05f;
  switch (event->key()) {
  case Qt::Key_Left:
    shift ? pan(-step, 0) : turn(-TurnPerKey, 0);
    break;
  case Qt::Key_Right:
    shift ? pan(step, 0) : turn(TurnPerKey, 0);
    break;
  case Qt::Key_Up:
    shift ? pan(0, step) : turn(0, TurnPerKey);
    break;
  case Qt::Key_Down:
    shift ? pan(0, -step) : turn(0, -TurnPerKey);
    break;
  case Qt::Key_Plus:
  case Qt::Key_Equal:
  case Qt::Key_PageUp:
    zoom(1 / ZoomPerStep);
    break;
  case Qt::Key_Minus:
  case Qt::Key_PageDown:
    zoom(ZoomPerStep);
    break;
  case Qt::Key_Home:
    resetCamera();
    break;
  default:
    QOpenGLWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ModelViewport::describe() {
  if (!scene_) {
    setAccessibleDescription(QStringLiteral("No model"));
    return;
  }
  const int yaw = static_cast<int>(std::lround(camera_.Yaw));
  setAccessibleDescription(
      QStringLiteral("%1, seen from %2 degrees round and %3 degrees above, %4 units away%5")
          .arg(QString::fromStdString(scene_->Model))
          .arg(yaw)
          .arg(static_cast<int>(std::lround(camera_.Pitch)))
          .arg(static_cast<int>(std::lround(camera_.Distance)))
          .arg(paused_ ? QStringLiteral(", paused") : QString()));
}

} // namespace vendrimoor
