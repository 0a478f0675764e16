// vendrimoor-check: a skin judged the way the game will load it. See RunCheckCommand.

#include "CheckCommand.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  try {
    return vendrimoor::RunCheckCommand({argv + 1, argv + argc}, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vendrimoor-check: " << error.what() << "\n";
    return vendrimoor::CheckCannot;
  }
}
