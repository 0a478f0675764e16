// Unpacks every player model of a game directory into a target directory, as Setup does:
// the driver of scripts/bench-unpack, not a test.
//   game_unpack_bench GAMEDIR TARGET

#include "game/Unpack.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: game_unpack_bench GAMEDIR TARGET\n";
    return 2;
  }
  try {
    const vendrimoor::GameFiles game({argv[1], argv[2]});
    const auto files = vendrimoor::FilesToUnpack(game, argv[2], "models/players");
    const auto report = vendrimoor::Unpack(game, files, argv[2]);
    std::cout << report.Written << " files written\n";
    return report.Problems.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "game_unpack_bench: " << error.what() << "\n";
    return 1;
  }
}
