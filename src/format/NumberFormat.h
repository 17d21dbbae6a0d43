#pragma once

#include <string>

namespace delkamo {

// The value with decDigits decimals, right-aligned so that the point stands at
// position intDigits + 1. A value whose integer part (sign included) needs more
// than intDigits characters is returned whole, without leading blanks, and marked
// with a trailing "%". The decimal point is always ".".
std::string FormatDecimal(double value, int intDigits, int decDigits);

// The whole part of the value (truncated toward zero), right-aligned in a field of
// width characters; a longer number is returned whole, without a mark.
std::string FormatInteger(double value, int width);

}  // namespace delkamo
