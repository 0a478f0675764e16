#include "app/StartUp.h"
#include "platform/FileSizeSignal.h"
#include "platform/Places.h"
#include "platform/Process.h"
#include "platform/ProgramVersion.h"
#include "ui/Mainform.h"
#include "ui/Setup.h"
#include "ui/controls/OnScreen.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: vendrimoor [--help] [--version] [Qt options]\n"
    "\n"
    "Starts the skin wizard for Quake 3 Arena player models: Setup at the first start, then\n"
    "model selection, image selection and completion.\n"
    "\n"
    "A portable copy (its folder holds pelvo.cfg, or is a build's dist/) keeps its settings\n"
    "in the directory it is started from. An installed copy keeps them in\n"
    "$XDG_CONFIG_HOME/vendrimoor/pelvo.cfg (~/.config/vendrimoor) and reads model\n"
    "descriptions from $XDG_DATA_HOME/vendrimoor/cfgfiles (~/.local/share/vendrimoor) before\n"
    "the installed ones.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

} // namespace

int main(int argc, char** argv) {
  vendrimoor::IgnoreFileSizeSignal();
  // Answered before any window system is opened, so they work without a display.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (vendrimoor::PrintVersionIfAsked("vendrimoor", arguments, std::cout)) {
    return 0;
  }
  if (!arguments.empty() && (arguments.front() == "--help" || arguments.front() == "-h")) {
    std::cout << Usage;
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vendrimoor"));
  // The installed menu entry and the theme's icon, which an installed copy ships.
  QApplication::setDesktopFileName(QStringLiteral("io.github.vendrimoor.Vendrimoor"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vendrimoor")));
  // Every window opens fully on the screen it is shown on.
  vendrimoor::KeepWindowsOnScreen();

  // The one state record, handed to every window; it lives until the program ends.
  vendrimoor::WizardState state;
  vendrimoor::StartUp(state, vendrimoor::FindPlaces(vendrimoor::ProgramDirectory(argv[0]),
                                                    std::filesystem::current_path(),
                                                    vendrimoor::UserFoldersOfProcess()));
  if (vendrimoor::ChooseFirstWindow(state) == vendrimoor::FirstWindow::Setup) {
    vendrimoor::ShowSetup(state);
  } else {
    vendrimoor::ShowMainform(state);
  }
  // The program ends when its last window closes.
  return QApplication::exec();
}
