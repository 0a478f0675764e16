#pragma once

#include <string>

namespace vendrimoor {

// A whole number in decimal, preceded by one blank when it is zero or positive and by
// "-" when negative: 7 gives " 7", -3 gives "-3". The game files and the slot prompt
// carry numbers in this form.
std::string NumberText(long long value);

} // namespace vendrimoor
