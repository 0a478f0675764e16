// vendrimoor-describe: makes model descriptions from the default skins of a game's player
// models, or checks existing ones against them. See RunDescribeCommand.

#include "platform/FileSizeSignal.h"
#include "platform/Process.h"
#include "DescriberCommand.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
  vendrimoor::IgnoreFileSizeSignal();
  try {
    return vendrimoor::RunDescribeCommand({argv + 1, argv + argc},
                                          vendrimoor::ProgramDirectory(argv[0]), std::cout,
                                          std::cerr);
  } catch (const std::exception& error) {
    std::cerr << "vendrimoor-describe: " << error.what() << "\n";
    return vendrimoor::DescribeSomeFailed;
  }
}
