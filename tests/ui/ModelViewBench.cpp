// The driver of scripts/bench-view (a benchmark, not a test): for each player model of a
// game, the time from pressing "3D View" to the view's first frame, and the frame time
// while the model turns, with the view at 800x600; one line per model.
//   model_view_bench GAMEDIR START_DIR [FRAMES]

#include "engine/GameFiles.h"
#include "engine/GameLocation.h"
#include "skin/ModelDescription.h"
#include "ui/ModelView.h"
#include "ui/controls/ModelViewport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vendrimoor;

namespace {

// Runs events until done() holds; false after limit milliseconds.
template <typename Done>
bool RunUntil(Done done, int limit = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > limit) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  // Frames as fast as they can be drawn, not at the display's rate.
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSwapInterval(0);
  QSurfaceFormat::setDefaultFormat(format);
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: model_view_bench GAMEDIR START_DIR [FRAMES]\n");
    return 2;
  }
  const std::string gameDir = argv[1];
  const int frames = argc > 3 ? std::max(10, std::atoi(argv[3])) : 120;
  WizardState state;
  state.StartDir = argv[2];
  state.BaseDir = gameDir;
  state.SkinName = "bench";
  const std::vector<std::string> models = GameFiles(LocateGame(gameDir)).playerModels();
  std::printf("%-10s %10s %10s %10s %8s\n", "model", "first ms", "frame ms", "worst ms", "fps");
  for (const std::string& model : models) {
    state.ModelName = model;
    state.ModelConfigPath = ModelConfigPathFor(model);
    QElapsedTimer clock;
    clock.start();
    ModelView* view = ShowModelView(state);
    ModelViewport* viewport = view->viewport();
    viewport->setFixedSize(800, 600);
    bool drawn = false;
    QObject::connect(viewport, &ModelViewport::sceneDrawn, viewport, [&] { drawn = true; });
    // The window shows its first frame once the event loop has run.
    if (!RunUntil([&] { return drawn; })) {
      std::printf("%-10s no frame: %s\n", model.c_str(), qPrintable(view->statusText()));
      view->close();
      continue;
    }
    const double first = double(clock.nsecsElapsed()) / 1e6;

    std::vector<double> times;
    viewport->setPaused(true); // the bench times the turning, not the animation clock
    QElapsedTimer frame;
    for (int i = 0; i < frames; ++i) {
      drawn = false;
      frame.start();
      OrbitCamera camera = viewport->camera();
      camera.Yaw += 3;
      viewport->setCamera(camera);
      RunUntil([&] { return drawn; });
      QCoreApplication::processEvents();
      times.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    double sum = 0;
    for (double t : times) {
      sum += t;
    }
    const double mean = sum / double(times.size());
    std::printf("%-10s %10.1f %10.2f %10.2f %8.1f\n", model.c_str(), first, mean,
                *std::max_element(times.begin(), times.end()), 1000.0 / mean);
    std::fflush(stdout);
    view->close();
    QCoreApplication::processEvents();
  }
  return 0;
}
