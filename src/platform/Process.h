#pragma once

// Starting another program: from an argument list (never through a shell), detached, so
// the caller neither waits for it nor keeps it.

#include <filesystem>
#include <string>
#include <vector>

namespace vendrimoor {

// Starts program with exactly these arguments, each passed as it stands, and returns at
// once. The child runs in workingDirectory; the caller's own current directory does not
// change. On Windows the child gets no console window. Throws FileError naming the
// working directory when it is not a directory, or the program with the system's reason
// when the program cannot be started.
void StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingDirectory);

// The directory that holds the running program, found from the system (or, where it cannot
// tell, from argv0, the program's name as it was started). Tools use it to find what ships
// beside them, wherever they are started from.
std::filesystem::path ProgramDirectory(const char* argv0);

} // namespace vendrimoor
