#pragma once

// Letter case as the game compares names: only the ASCII letters fold, so that 8-bit and
// multi-byte characters pass unchanged and the result does not depend on the locale.

#include <string>
#include <string_view>

namespace vendrimoor {

inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

} // namespace vendrimoor
