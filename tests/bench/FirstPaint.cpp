// Starts one window and prints the wall-clock time, in microseconds since the epoch, at
// which its first paint has been done; then ends. scripts/bench-startup compares the wizard's
// first windows with a bare Qt window this way.
//   first_paint_bench bare|setup|mainform     (run in the start directory)

#include "app/StartUp.h"
#include "ui/Mainform.h"
#include "ui/Setup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

class FirstPaint : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Once the paint event is through, its pixels are ready.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("%lld\n", static_cast<long long>(
                                  std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

private:
  bool seen_ = false;
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* kind = argc > 1 ? argv[1] : "bare";
  FirstPaint watch;
  vendrimoor::WizardState state;
  vendrimoor::StartUp(state, std::filesystem::current_path());
  QWidget* window = nullptr;
  if (std::strcmp(kind, "setup") == 0) {
    window = vendrimoor::ShowSetup(state);
  } else if (std::strcmp(kind, "mainform") == 0) {
    window = vendrimoor::ShowMainform(state);
  } else {
    window = new QWidget;
    window->resize(640, 400);
    window->show();
  }
  if (!window) {
    std::fprintf(stderr, "no window opened\n");
    return 1;
  }
  window->installEventFilter(&watch);
  return QApplication::exec();
}
