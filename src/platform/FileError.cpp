/*
 * Builds what() as "path: reason" while keeping the path and the reason apart for callers.
 * SystemReason turns an error number into the generic category's text.
 */
#include "platform/FileError.h"

#include <system_error>

namespace vendrimoor {

FileError::FileError(std::filesystem::path path, std::string reason)
  : std::runtime_error(path.string() + ": " + reason)
  , path_(std::move(path))
  , reason_(std::move(reason)) {}

std::string SystemReason(int errorNumber) {
  return std::generic_category().message(errorNumber);
}

} // namespace vendrimoor
