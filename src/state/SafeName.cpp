/*
 * Checks names that become parts of paths, and turns names and characters into text for messages.
 * IsControl is shared by the forbidden-character check and by the escaping in Printable.
 * PathInside judges a name only by its components, counting how deep the name goes, and it throws
 * NameOutsideDirectory, whose message carries the escaped name.
 */
#include "state/SafeName.h"

#include <cstdio>

namespace vendrimoor {

namespace fs = std::filesystem;

namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Control means bytes 0x00 to 0x1F and 0x7F. Bytes from 0x80 up, as in 8-bit and multi-byte
  // text, pass.
  return byte < 0x20 || byte == 0x7F;
}

// The name with control characters written as \xHH, so that a message shows all of it.
std::string Printable(std::string_view name) {
  std::string text;
  for (const char c : name) {
    if (IsControl(c)) {
      char escaped[8];
      // "\x" plus two hex digits is four characters and the terminator, so the 8-byte buffer fits.
      // Example: CR becomes \x0D.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      text += escaped;
    } else {
      text += c;
    }
  }
  return text;
}

} // namespace

std::optional<char> ForbiddenNameCharacter(std::string_view name) {
#ifdef _WIN32
  constexpr std::string_view Forbidden = "/\\*?<>:\"|";
#else
  constexpr std::string_view Forbidden = "/\\*?";
#endif
  for (const char c : name) {
    // The characters are checked in name order, so the first offending one is reported.
    if (IsControl(c) || Forbidden.find(c) != std::string_view::npos) {
      return c;
    }
  }
  return std::nullopt;
}

std::string CharacterText(char c) {
  if (IsControl(c)) {
    char text[40];
    // The longest result is 26 characters with the terminator, which fits in 40.
    std::snprintf(text, sizeof text, "a control character (0x%02X)", static_cast<unsigned char>(c));
    return text;
  }
  return std::string("\"") + c + "\"";
}

NameOutsideDirectory::NameOutsideDirectory(const fs::path& directory, std::string_view name,
                                           const std::string& reason)
  : std::runtime_error(directory.string() + ": the name \"" + Printable(name) + "\" " + reason +
                       ", so it cannot be used there") {}

fs::path PathInside(const fs::path& directory, std::string_view name) {
  // The NUL check comes before the name is turned into a path.
  if (name.find('\0') != std::string_view::npos) {
    throw NameOutsideDirectory(directory, name, "holds a NUL byte");
  }
  const fs::path relative{std::string(name)};
  // has_root_path covers a leading separator and, on Windows, a drive or server prefix.
  if (relative.has_root_path()) {
    throw NameOutsideDirectory(directory, name, "is an absolute path");
  }
  // Each real component adds one and ".." takes one away, and the walk fails as soon as the depth
  // drops below zero. Example: "a/../.." goes 1, 0, -1 and is refused, while "a/b/../c" goes 1, 2,
  // 1, 2 and passes. "." and empty components, such as the one after a trailing separator, do not
  // count.
  int depth = 0;
  for (const auto& component : relative) {
    if (component == "..") {
      if (--depth < 0) {
        throw NameOutsideDirectory(directory, name, "leads out of the directory through \"..\"");
      }
    } else if (!component.empty() && component != ".") {
      ++depth;
    }
  }
  // The name is joined as given, without normalising its ".." components.
  return directory / relative;
}

} // namespace vendrimoor
