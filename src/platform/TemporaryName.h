#pragma once

// Names for files written aside before they are renamed into place.

#include <filesystem>
#include <string_view>

namespace vendrimoor {

// A hidden name in path's directory, ".<file name>.<kind>-<process>-<n>", that no other
// call of this process and no other process gives out; the caller still creates the file
// exclusively, since anyone else may have made a file of that name.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path, std::string_view kind);

} // namespace vendrimoor
