#pragma once

// The archiver the wizard starts to pack a skin into a .pk3 (a zip archive):
//   wzzip -rP ARCHIVE @LISTFILE    make ARCHIVE anew, holding exactly the listed files
//   wzzip -arP ARCHIVE @LISTFILE   add to ARCHIVE, creating it when it does not exist
// LISTFILE holds one path a line, relative to the working directory, its components
// separated by "\" or "/"; "*" and "?" in the last component match file names, letter case
// counting wherever the file system tells names apart by it. Each file is stored deflated
// under its relative path with "/" separators; an entry of the same name is replaced.
// Refused, each with a message: a line with a control character, a path that leads out of
// the working directory (also through a symbolic link), the archive itself, a read-only
// or directory ARCHIVE.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vendrimoor {

inline constexpr std::string_view WzzipUsage =
  "usage: wzzip -rP ARCHIVE @LISTFILE  (makes ARCHIVE anew; -arP adds to it instead)";

// Exit statuses.
inline constexpr int WzzipDone = 0;        // every listed file is in the archive
inline constexpr int WzzipFilesMissing = 1; // the files that could be added are; the rest were reported
inline constexpr int WzzipBadUsage = 2;     // wrong arguments; the usage line was printed
inline constexpr int WzzipFailed = 3;       // nothing changed: the list, the archive or a write failed

// Deflate level, the same as Info-ZIP zip's default.
inline constexpr unsigned WzzipCompressionLevel = 6;

// Runs the archiver with its arguments (without the program name), resolving relative
// names against workingDirectory. Names each added entry on out, problems on err; returns
// the exit status. An existing archive is replaced only as a whole, after a complete new
// one has been written beside it and synced to the disk, so neither a failure nor a crash
// leaves it damaged; it keeps its permissions, and a symbolic link to it stays a link. When
// no listed file can be stored, the archive is neither made nor changed.
int RunWzzip(const std::vector<std::string>& arguments, const std::filesystem::path& workingDirectory,
             std::ostream& out, std::ostream& err);

// A line of the list file as a path below the working directory.
struct ListLine {
  std::vector<std::string> Components; // "\" and "/" both separate them; "." and empty ones dropped
  std::string Refusal;                 // why the line names no such path; "" when it does
};

// Reads one list line. Refused: a line with a control character, an absolute path (also
// one with a drive letter), a path with "..", and a line without any component.
ListLine ParseListLine(std::string_view line);

// True when name matches pattern, where "*" stands for any run of characters and "?" for
// one; letters are compared without regard to case unless caseSensitive is set.
bool WildcardMatch(std::string_view pattern, std::string_view name, bool caseSensitive);

} // namespace vendrimoor
