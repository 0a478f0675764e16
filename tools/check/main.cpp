// vendrimoor-check: a skin judged the way the game will load it. See RunCheckCommand.

#include "CheckCommand.h"

#include "platform/ProgramVersion.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (vendrimoor::PrintVersionIfAsked("vendrimoor-check", arguments, std::cout)) {
      return 0;
    }
    return vendrimoor::RunCheckCommand(arguments, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vendrimoor-check: " << error.what() << "\n";
    return vendrimoor::CheckCannot;
  }
}
