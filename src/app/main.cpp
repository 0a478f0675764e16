#include "app/StartUp.h"
#include "platform/FileSizeSignal.h"
#include "ui/Mainform.h"
#include "ui/Setup.h"
#include "ui/controls/OnScreen.h"

#include <QApplication>

#include <filesystem>

int main(int argc, char** argv) {
  vendrimoor::IgnoreFileSizeSignal();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vendrimoor"));
  // Every window opens fully on the screen it is shown on.
  vendrimoor::KeepWindowsOnScreen();

  // The one state record, handed to every window; it lives until the program ends.
  vendrimoor::WizardState state;
  vendrimoor::StartUp(state, std::filesystem::current_path());
  if (vendrimoor::ChooseFirstWindow(state) == vendrimoor::FirstWindow::Setup) {
    vendrimoor::ShowSetup(state);
  } else {
    vendrimoor::ShowMainform(state);
  }
  // The program ends when its last window closes.
  return QApplication::exec();
}
