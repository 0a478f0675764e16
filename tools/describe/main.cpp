// vendrimoor-describe: makes model descriptions from the default skins of a game's player
// models, or checks existing ones against them. See RunDescribeCommand.

#include "platform/FileSizeSignal.h"
#include "platform/Places.h"
#include "platform/Process.h"
#include "platform/ProgramVersion.h"
#include "DescriberCommand.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  vendrimoor::IgnoreFileSizeSignal();
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (vendrimoor::PrintVersionIfAsked("vendrimoor-describe", arguments, std::cout)) {
      return 0;
    }
    // Beside the program in a portable copy; an installed one writes into the user's data
    // folder, where the installed wizard reads the user's own descriptions first.
    const auto programDirectory = vendrimoor::ProgramDirectory(argv[0]);
    const auto places = vendrimoor::FindPlaces(programDirectory, std::filesystem::current_path(),
                                               vendrimoor::UserFoldersOfProcess());
    return vendrimoor::RunDescribeCommand(
        arguments, places.Installed ? places.UserDataDir : programDirectory, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vendrimoor-describe: " << error.what() << "\n";
    return vendrimoor::DescribeSomeFailed;
  }
}
