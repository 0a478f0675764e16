#pragma once

// The command line of vendrimoor-describe, kept apart from main() so that tests can run it.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace vendrimoor {

// Exit statuses that scripts can rely on.
enum DescribeExit : int {
  DescribeOk = 0,          // every model described (or every description checked) without a problem
  DescribeSomeFailed = 1,  // some models were not described, or the check found problems
  DescribeUsage = 2,       // the command line was wrong; nothing was done
  DescribeUnreadable = 3,  // the game's models directory or the description directory
                           // could not be read or made (also when models are named);
                           // nothing was done
};

// Runs the command with its arguments (without the program name). Without --out the
// descriptions are those in dataDirectory/cfgfiles: the folder of the program, which ships
// in a portable wizard's start directory, where the wizard reads them, so it finds them from
// wherever it is started; for an installed wizard, the user's data folder. Descriptions written and checked are listed on out; usage, warnings and problems
// go to err. Returns the exit status.
int RunDescribeCommand(const std::vector<std::string>& arguments,
                       const std::filesystem::path& dataDirectory, std::ostream& out,
                       std::ostream& err);

} // namespace vendrimoor
