// vendrimoor-render: a picture of a player model wearing a skin, drawn as the wizard's 3D
// view draws it, without a window. See RunRenderCommand.

#include "RenderCommand.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  try {
    return vendrimoor::RunRenderCommand({argv + 1, argv + argc}, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vendrimoor-render: " << error.what() << "\n";
    return vendrimoor::RenderFailed;
  }
}
