#pragma once

#include <stdexcept>
#include <string>

namespace vendrimoor {

// A model file (MD3, animation.cfg) that cannot be used: the file's name and the reason.
// what() gives both, ready for a message.
class ModelError : public std::runtime_error {
public:
  ModelError(std::string file, std::string reason);

  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

private:
  std::string file_;
  std::string reason_;
};

} // namespace vendrimoor
