/*
 * std::to_string gives the digits, with a blank prepended unless negative: 0 gives " 0".
 */
#include "state/NumberText.h"

namespace vendrimoor {

std::string NumberText(long long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

} // namespace vendrimoor
