// wzzip: packs the files named in a list into a zip archive (see Wzzip.h).

#include "Wzzip.h"
#include "platform/FileSizeSignal.h"
#include "platform/ProgramVersion.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
  vendrimoor::IgnoreFileSizeSignal();
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (vendrimoor::PrintVersionIfAsked("wzzip", arguments, std::cout)) {
      return 0;
    }
    return vendrimoor::RunWzzip(arguments, std::filesystem::current_path(), std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "wzzip: " << error.what() << '\n';
    return vendrimoor::WzzipFailed;
  }
}
