// Starts one window and prints, once its first paint has been done, the wall-clock time in
// microseconds since the epoch and the processor time the process has used so far, in
// microseconds; then ends. scripts/bench-startup compares the wizard's
// first windows with a bare Qt window this way.
//   first_paint_bench bare|text|setup|mainform     (run in the start directory)
// "bare" is an empty Qt window, "text" the same with one line of text in it.

#include "app/StartUp.h"
#include "ui/Mainform.h"
#include "ui/Setup.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/resource.h>

namespace {

class FirstPaint : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Once the paint event is through, its pixels are ready.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpu =
            (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        std::printf("%lld %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                    cpu);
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
    if (std::strcmp(kind, "text") == 0) {
      new QLabel(QStringLiteral("This the setup screen of the vendrimoor software."), window);
    }
    window->show();
  }
  if (!window) {
    std::fprintf(stderr, "no window opened\n");
    return 1;
  }
  window->installEventFilter(&watch);
  return QApplication::exec();
}
