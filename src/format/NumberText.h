#pragma once

#include <string>

namespace delkamo {

// A number with a fixed count of decimals and the given decimal separator; never
// "-0".
std::string DecimalText(double value, int decimals, char point = '.');

// The shortest text that reads back as the same number, without an exponent.
std::string ShortestText(double value, char point = '.');

}  // namespace delkamo
