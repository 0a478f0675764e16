#pragma once

// Text files as the wizard and the game use them: 8-bit bytes passed through unchanged,
// every written line ended by CR LF, and files replaced atomically.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

// The whole file as bytes. Throws FileError when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// Splits bytes into lines. CR LF, LF and a lone CR each end a line; a last line without
// an end counts; an empty input has no lines.
std::vector<std::string> SplitLines(std::string_view bytes);

// The lines of a file, as SplitLines gives them. Throws FileError.
std::vector<std::string> ReadLines(const std::filesystem::path& path);

// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Creates or replaces the file with exactly these bytes. The bytes go to a temporary file
// in the same directory first, which is then renamed over the target, so a failure never
// leaves a half-written file and leaves no temporary file behind. A replaced file keeps its
// permissions, and a symbolic link keeps leading to the file it names, which is the one
// replaced. A target without any write permission counts as read-only and is not replaced.
// Throws FileError naming the target and the system's reason.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// WriteBytes of JoinLines(lines).
void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// True when path names an existing regular file (or a link to one).
bool IsFile(const std::filesystem::path& path);

} // namespace vendrimoor
