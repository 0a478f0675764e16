#pragma once

// The command line of vendrimoor-check, kept apart from main() so that tests can run it.

#include <ostream>
#include <string>
#include <vector>

namespace vendrimoor {

// Exit statuses that scripts can rely on.
enum CheckExit : int {
  CheckClean = 0,    // nothing found
  CheckWarnings = 1, // warnings only: the skin loads, but not as painted
  CheckErrors = 2,   // the game will reject the skin, drop, quit or leave a surface bare
  CheckCannot = 3,   // the skin could not be checked; nothing was judged
};

// Runs the command with its arguments (without the program name). Findings go to out, one
// a line; usage and the reason a check could not be made go to err.
int RunCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err);

} // namespace vendrimoor
