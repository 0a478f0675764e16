#pragma once

// Faults injected into a child process, so that the test process itself stays unharmed:
// a limit on the size of files, and a small disk that fills up.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vendrimoor::test {

// Runs body in a forked child and returns the text it returned, or a text that begins
// with "child" and says how the child failed.
std::string InChild(const std::function<std::string()>& body);

// Limits the files the calling process writes to `bytes` (as ulimit -f does) and ignores
// SIGXFSZ, as every program of the project does. For a child of InChild.
void LimitFileSize(std::uint64_t bytes);

// Mounts a new tmpfs of `bytes` at the existing directory, in a mount namespace of the
// calling process's own, so nothing outside sees it. For a child of InChild. Returns ""
// or why it cannot be done (no privilege to mount, no namespaces).
std::string MountSmallDisk(const std::filesystem::path& directory, std::uint64_t bytes);

// Fills the disk that holds directory with one file, filler, until it has no room left.
void FillDisk(const std::filesystem::path& directory);

// The names in a directory, sorted.
std::string Listing(const std::filesystem::path& directory);

} // namespace vendrimoor::test
