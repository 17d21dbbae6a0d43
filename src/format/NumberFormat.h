#pragma once

#include <cstddef>
#include <string>

namespace delkamo {

// The value with decDigits decimals, right-aligned so that the point stands at
// position intDigits + 1. A value whose integer part (sign included) needs more
// than intDigits characters is returned whole, without leading blanks, and marked
// with a trailing "%". The decimal point is always ".".
std::string FormatDecimal(double value, int intDigits, int decDigits);

// Writes FormatDecimal's text at out, which must have room for it: intDigits or
// MaxIntegerLength characters, whichever is more, and decDigits + 2; returns the end
// of the text.
char* WriteDecimal(char* out, double value, int intDigits, int decDigits);

// The whole part of the value (truncated toward zero), right-aligned in a field of
// width characters; a longer number is returned whole, without a mark.
std::string FormatInteger(double value, int width);

// The most characters FormatInteger's text takes beyond its width: a minus sign and
// the 309 digits of the largest double.
inline constexpr std::size_t MaxIntegerLength = 310;

// Writes FormatInteger's text at out, which must have room for width or
// MaxIntegerLength characters, whichever is more; returns the end of the text.
char* WriteInteger(char* out, double value, int width);

}  // namespace delkamo
