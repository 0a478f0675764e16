#pragma once

// Creating a file that must not replace anything already there.

#include <filesystem>
#include <string_view>

namespace vendrimoor {

// Creates path with exactly these bytes unless something (a file, a directory, a link) is
// already there. The bytes go to a temporary file in the same directory first, which is
// then renamed into place without replacing, so a failure never leaves a half-written
// file. True when the file was created, false when something was there and was left as it
// was. Throws FileError naming path.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace vendrimoor
