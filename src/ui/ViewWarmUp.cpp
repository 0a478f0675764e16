#include "ui/ViewWarmUp.h"

#include "engine/PlayerScene.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTimer>
#include <QWidget>

#include <future>
#include <map>

namespace vendrimoor {

namespace {

// Long enough for a window to have painted itself; the painter takes longer to choose.
constexpr int AfterShown = 500; // milliseconds

struct WarmUp {
  std::map<std::string, std::shared_future<std::shared_ptr<const ViewGame>>> Games;
  std::unique_ptr<QOffscreenSurface> Surface;
  std::future<void> Driver;
  bool Registered = false;
};

// Only the GUI thread starts, looks up and ends the work.
WarmUp& Work() {
  static WarmUp work;
  return work;
}

std::shared_ptr<const ViewGame> ReadViewGame(const std::string& gameDir) {
  auto game = std::make_shared<ViewGame>();
  game->Source = OpenGameSource(gameDir);
  game->Problems = game->Source.Problems;
  game->Scripts = LoadShaderScripts(game->Source.List, game->Source.Read, game->Problems);
  return game;
}

// Makes a context current once: the driver's libraries are loaded and set up for the
// process, which is most of the cost of the view's own first context.
void TouchDriver(QOffscreenSurface* surface) {
  QOpenGLContext context;
  if (context.create() && context.makeCurrent(surface)) {
    context.doneCurrent();
  }
}

// Before the application goes: the threads are waited for, the surface is let go while
// the window system is still there.
void EndWarmUp() {
  WarmUp& work = Work();
  if (work.Driver.valid()) {
    work.Driver.wait();
  }
  for (auto& [directory, game] : work.Games) {
    game.wait();
  }
  work.Games.clear();
  work.Surface.reset();
}

void Register() {
  if (!Work().Registered) {
    qAddPostRoutine(EndWarmUp);
    Work().Registered = true;
  }
}

void StartDriverWarmUp() {
  WarmUp& work = Work();
  if (work.Surface || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    return;
  }
  Register();
  work.Surface = std::make_unique<QOffscreenSurface>();
  work.Surface->create(); // on the GUI thread, as the window system asks
  QOffscreenSurface* surface = work.Surface.get();
  if (QOpenGLContext::supportsThreadedOpenGL()) {
    work.Driver = std::async(std::launch::async, [surface] { TouchDriver(surface); });
  } else {
    TouchDriver(surface);
  }
}

} // namespace

void StartViewWarmUp(const std::string& gameDir) {
  StartDriverWarmUp();
  WarmUp& work = Work();
  if (gameDir.empty() || work.Games.contains(gameDir)) {
    return;
  }
  Register();
  work.Games.emplace(gameDir,
                     std::async(std::launch::async, [gameDir] { return ReadViewGame(gameDir); }));
}

void StartViewWarmUpAfterShown(QWidget* window, const std::string& gameDir) {
  QTimer::singleShot(AfterShown, window, [gameDir] { StartViewWarmUp(gameDir); });
}

std::shared_ptr<const ViewGame> ViewGameFor(const std::string& gameDir) {
  WarmUp& work = Work();
  auto found = work.Games.find(gameDir);
  if (found == work.Games.end()) {
    Register();
    found = work.Games
                .emplace(gameDir, std::async(std::launch::deferred,
                                             [gameDir] { return ReadViewGame(gameDir); }))
                .first;
  }
  try {
    return found->second.get();
  } catch (...) {
    // Read again next time rather than keep the failure.
    work.Games.erase(found);
    throw;
  }
}

} // namespace vendrimoor
