#include "app/StartUp.h"

#include <cstdio>
#include <filesystem>

int main() {
  vendrimoor::WizardState state;
  vendrimoor::StartUp(state, std::filesystem::current_path());
  const bool setupFirst = vendrimoor::ChooseFirstWindow(state) == vendrimoor::FirstWindow::Setup;
  std::printf("Vendrimoor: the wizard's windows are not built yet (it would open %s first).\n",
              setupFirst ? "Setup" : "the model selection");
  return 0;
}
