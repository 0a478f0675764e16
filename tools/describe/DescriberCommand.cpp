/*
 * Turns the describe command line into DescribeOptions, runs DescribeGame or, with --check,
 * CheckGame on the first operand, and prints the report's messages by kind: Done on out, Warning
 * and Problem on err. The exit status comes from the report. It is 3 when something could not be
 * read, 1 when any Problem was reported, and 0 otherwise, so warnings alone never change it.
 * Arguments are read left to right, "--" ends the options, and a later --out replaces an earlier
 * one.
 */
#include "DescriberCommand.h"

#include "skin/Describer.h"

#include <string_view>

namespace vendrimoor {

namespace {

constexpr std::string_view Program = "vendrimoor-describe";

constexpr std::string_view Usage =
    "usage: vendrimoor-describe [--force] [--out DIR] GAMEDIR [MODEL...]\n"
    "       vendrimoor-describe --check [--out DIR] GAMEDIR [MODEL...]\n"
    "\n"
    "Makes the model description DIR/MODEL.cfg of every player model in GAMEDIR (the game's\n"
    "baseq3 directory) from the model's default skins, models/players/MODEL/*_default.skin,\n"
    "unpacked or in the game's .pk3 archives as the game reads them (with the install's\n"
    "archives when GAMEDIR is your own game directory). With MODEL names, only those models.\n"
    "\n"
    "  --force     replace descriptions that exist; without it they are left alone\n"
    "  --check     write nothing; report descriptions in DIR whose skin lines name\n"
    "              surfaces that the model's default skins do not have\n"
    "  --out DIR   the description directory (default: cfgfiles in the directory that\n"
    "              holds this program, the wizard's start directory, where the wizard\n"
    "              reads them; for an installed wizard, $XDG_DATA_HOME/vendrimoor/cfgfiles,\n"
    "              by default ~/.local/share/vendrimoor/cfgfiles, read before the\n"
    "              installed ones)\n"
    "  --version   show the version\n"
    "  --help      show this text\n"
    "\n"
    "Exit status: 0 all done; 1 some models were not described, or the check found\n"
    "problems; 2 wrong command line; 3 the game's models directory or DIR cannot be read.\n";

// Prints the message and then the whole usage text, and returns DescribeUsage so that each caller
// can return its result directly.
int UsageError(std::ostream& err, const std::string& message) {
  err << Program << ": " << message << "\n" << Usage;
  return DescribeUsage;
}

} // namespace

int RunDescribeCommand(const std::vector<std::string>& arguments,
                       const std::filesystem::path& dataDirectory, std::ostream& out,
                       std::ostream& err) {
  DescribeOptions options;
  // Set before parsing so that any --out given replaces this default.
  options.OutDir = dataDirectory / "cfgfiles";
  bool check = false;
  bool force = false;
  bool optionsEnd = false;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument and a lone "-" are operands, not options, as is every argument after "--".
    if (optionsEnd || argument.empty() || argument[0] != '-' || argument == "-") {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnd = true;
    } else if (argument == "--help" || argument == "-h") {
      err << Usage;
      return DescribeOk;
    } else if (argument == "--force") {
      force = true;
    } else if (argument == "--check") {
      check = true;
    } else if (argument == "--out") {
      // "--out" as the last argument, or followed by an empty one, is refused rather than taken as
      // a directory.
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        return UsageError(err, "--out needs a directory");
      }
      options.OutDir = arguments[++i];
    } else if (argument.starts_with("--out=") && argument.size() > 6) {
      options.OutDir = argument.substr(6);
    } else {
      return UsageError(err, "unknown option " + argument);
    }
  }
  if (operands.empty()) {
    return UsageError(err, "the game directory is missing");
  }
  if (check && force) {
    return UsageError(err, "--check writes nothing, so --force does not go with it");
  }
  options.Force = force;
  // The first operand is the game directory; any others are model names.
  options.Models.assign(operands.begin() + 1, operands.end());

  const auto report = check ? CheckGame(operands[0], options) : DescribeGame(operands[0], options);
  for (const auto& message : report.Messages) {
    switch (message.Type) {
    case DescribeMessage::Kind::Done:
      out << message.Text << "\n";
      break;
    case DescribeMessage::Kind::Warning:
      err << Program << ": warning: " << message.Text << "\n";
      break;
    case DescribeMessage::Kind::Problem:
      err << Program << ": " << message.Text << "\n";
      break;
    }
  }
  // Takes precedence over problems, so a report that has both exits with 3.
  if (report.Unreadable) {
    return DescribeUnreadable;
  }
  return report.Count(DescribeMessage::Kind::Problem) > 0 ? DescribeSomeFailed : DescribeOk;
}

} // namespace vendrimoor
