// The driver of scripts/bench-view (a benchmark, not a test): for each player model of a
// game, the time from pressing "3D View" to the view's first frame, the frame time while the
// model turns, with the view at 800x600, and the time from saving a 1024x1024 picture the
// model wears to the view's frame that shows it; one line per model. The saved pictures go
// into a user game directory of the bench's own (below a temporary HOME), never into the
// game's. The view is readied first as the wizard readies it while the painter chooses
// pictures; BENCH_COLD=1 leaves that out, BENCH_MODELS=N stops after N models.
//   model_view_bench GAMEDIR START_DIR [FRAMES]

#include "engine/GameFiles.h"
#include "engine/GameLocation.h"
#include "skin/ModelDescription.h"
#include "ui/ModelView.h"
#include "ui/ViewWarmUp.h"
#include "ui/controls/ModelViewport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <fstream>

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

// Notes when a view's viewport draws a scene, from its very first frame on (followed from
// its first event): the first open of a session draws before ShowModelView returns.
class FirstFrames : public QObject {
public:
  bool Drawn = false;

protected:
  bool eventFilter(QObject* watched, QEvent* /*event*/) override {
    if (auto* viewport = qobject_cast<ModelViewport*>(watched);
        viewport && !viewport->property("followed").toBool()) {
      viewport->setProperty("followed", true);
      QObject::connect(viewport, &ModelViewport::sceneDrawn, this, [this] { Drawn = true; });
    }
    return false;
  }
};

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
  // The game's install paired with a user game directory of the bench's own.
  QTemporaryDir home;
  const GameLocation game = LocateGame(gameDir, home.path().toStdString());
  const std::filesystem::path userDir = game.User.empty() || game.Install.empty() ? "" : game.User;
  WizardState state;
  state.StartDir = argv[2];
  state.BaseDir = userDir.empty() ? gameDir : userDir.string();
  if (!userDir.empty()) {
    std::filesystem::create_directories(userDir);
    qputenv("HOME", home.path().toLocal8Bit());
  }
  state.SkinName = "bench";
  // A 1024x1024 picture of one colour, as a painter's editor saves it (uncompressed TGA).
  const auto picture = [](unsigned char shade) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 0;
    bytes[13] = 4; // 1024
    bytes[14] = 0;
    bytes[15] = 4;
    bytes[16] = 32;
    bytes[17] = 8;
    bytes.append(std::size_t{1024} * 1024 * 4, static_cast<char>(shade));
    return bytes;
  };
  std::vector<std::string> models = GameFiles(LocateGame(gameDir)).playerModels();
  if (const int count = qEnvironmentVariableIntValue("BENCH_MODELS"); count > 0 &&
                                                                      count < int(models.size())) {
    models.resize(std::size_t(count));
  }
  if (!qEnvironmentVariableIsSet("BENCH_COLD")) {
    // The painter takes seconds to choose a picture; the readying takes a fraction of one.
    StartViewWarmUp(state.BaseDir);
    QElapsedTimer choosing;
    choosing.start();
    RunUntil([&] { return choosing.elapsed() > 1500; });
  }
  FirstFrames firstFrames;
  app.installEventFilter(&firstFrames);
  std::printf("%-10s %10s %10s %10s %8s %10s\n", "model", "first ms", "frame ms", "worst ms", "fps",
              "reload ms");
  for (const std::string& model : models) {
    state.ModelName = model;
    state.ModelConfigPath = ModelConfigPathFor(model);
    QElapsedTimer clock;
    firstFrames.Drawn = false;
    clock.start();
    ModelView* view = ShowModelView(state);
    // The window shows its first frame once the event loop has run, or at once.
    if (!RunUntil([&] { return firstFrames.Drawn; })) {
      std::printf("%-10s no frame: %s\n", model.c_str(), qPrintable(view->statusText()));
      view->close();
      continue;
    }
    const double first = double(clock.nsecsElapsed()) / 1e6;
    ModelViewport* viewport = view->viewport();
    if (viewport->size() != QSize(800, 600)) {
      viewport->setFixedSize(800, 600);
      RunUntil([&] { return false; }, 300); // the window takes its new size
    }
    bool& drawn = firstFrames.Drawn; // set at every frame drawn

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

    // Save over the first .tga picture the model wears: once to make it a loose file the view
    // follows (read at Reload), then again, timed until the view has drawn it.
    std::string reload = "-";
    const PlayerScene* scene = view->scene();
    if (!userDir.empty() && scene != nullptr && !scene->Images.empty() &&
        scene->Images.front().GamePath.ends_with(".tga")) {
      const std::filesystem::path file = userDir / scene->Images.front().GamePath;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << picture(0x40);
      drawn = false;
      view->reload();
      RunUntil([&] { return drawn; });
      drawn = false;
      QElapsedTimer saved;
      {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << picture(0xC0);
      }
      saved.start();
      if (RunUntil([&] { return drawn; }, 5000)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", double(saved.nsecsElapsed()) / 1e6);
        reload = text;
      }
    }
    std::printf("%-10s %10.1f %10.2f %10.2f %8.1f %10s\n", model.c_str(), first, mean,
                *std::max_element(times.begin(), times.end()), 1000.0 / mean, reload.c_str());
    std::fflush(stdout);
    view->close();
    QCoreApplication::processEvents();
  }
  return 0;
}
