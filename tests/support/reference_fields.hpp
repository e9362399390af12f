// The fixed-width fields as they were first built on to_chars with a precision, kept
// as the reference that the fields' own digit placement is held to bit for bit.
#pragma once

#include <string>

namespace zelta::testing::reference {

std::string fixed(double value, int w, int d);
std::string expo(double value, int w, int d, char letter = 'E');

}  // namespace zelta::testing::reference
