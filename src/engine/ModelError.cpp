/*
 * Builds the error whose what() message reads "file: reason".
 */
#include "engine/ModelError.h"

namespace vendrimoor {

// The base is built before the members, so the message is joined before both strings are moved
// away.
ModelError::ModelError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason), file_(std::move(file)),
      reason_(std::move(reason)) {}

} // namespace vendrimoor
