// vendrimoor-render: a picture of a player model wearing a skin, drawn as the wizard's 3D
// view draws it, without a window. See RunRenderCommand.

#include "RenderCommand.h"

#include "platform/ProgramVersion.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (vendrimoor::PrintVersionIfAsked("vendrimoor-render", arguments, std::cout)) {
      return 0;
    }
    return vendrimoor::RunRenderCommand(arguments, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vendrimoor-render: " << error.what() << "\n";
    return vendrimoor::RenderFailed;
  }
}
