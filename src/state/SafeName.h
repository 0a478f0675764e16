#pragma once

// Names that become parts of paths: a model's directory, a skin's and a part's file names.
// They come from outside (a description file, a directory listing, what the user typed),
// so a path built from one is checked to stay inside the directory it is meant for.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vendrimoor {

// The first character that a name which becomes part of a file name cannot hold, or nullopt.
// Refused everywhere: "/" and "\" (a separator on one system or another), "*" and "?" (the
// archive list reads them as wildcards) and control characters (a NUL byte cuts a name
// short; CR and LF end a line of the text files that keep names). On Windows also
// < > : " |, which its file names cannot hold.
std::optional<char> ForbiddenNameCharacter(std::string_view name);

// A character as a message shows it: "/" in double quotes, or "a control character (0x0D)".
std::string CharacterText(char c);

// A name whose path would leave the directory it is meant for.
class NameOutsideDirectory : public std::runtime_error {
public:
  NameOutsideDirectory(const std::filesystem::path& directory, std::string_view name,
                       const std::string& reason);
};

// directory / name, where name may hold several components (a model directory below the
// players directory), provided the path stays inside directory: name holds no NUL byte, is
// not absolute, and no ".." in it climbs above directory. Only the name is judged, not the
// file system: symbolic links inside directory are the user's own. Throws
// NameOutsideDirectory.
std::filesystem::path PathInside(const std::filesystem::path& directory, std::string_view name);

} // namespace vendrimoor
