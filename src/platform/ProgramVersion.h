#pragma once

// The project's version, as CMake's project() names it, for every program's --version.
// VENDRIMOOR_VERSION comes from the vendrimoor_version target.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

inline constexpr std::string_view ProgramVersion = VENDRIMOOR_VERSION;

// When the command line is "--version" first, prints "<program> <version>" to out and
// returns true; the program then ends with status 0.
inline bool PrintVersionIfAsked(std::string_view program, const std::vector<std::string>& arguments,
                                std::ostream& out) {
  if (arguments.empty() || arguments.front() != "--version") {
    return false;
  }
  out << program << ' ' << ProgramVersion << '\n';
  return true;
}

} // namespace vendrimoor
