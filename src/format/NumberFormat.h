#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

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

// Blanks enough for the narrow fields of a result file, put down in one store.
inline constexpr std::string_view NarrowFieldBlanks = "        ";

// "  0" to "999": the numbers below 1000 right-aligned in three characters, as most
// numbers of a result file are written.
inline constexpr std::array<char, 3000> ThreeWideNumbers = [] {
    std::array<char, 3000> texts{};
    for (int i = 0; i < 1000; ++i) {
        texts[3 * i] = i < 100 ? ' ' : static_cast<char>('0' + i / 100);
        texts[3 * i + 1] = i < 10 ? ' ' : static_cast<char>('0' + i / 10 % 10);
        texts[3 * i + 2] = static_cast<char>('0' + i % 10);
    }
    return texts;
}();

// WriteInteger of any value but one below 1000 in a narrow field.
char* WriteIntegerBeyondNarrow(char* out, double value, int width);

// Writes FormatInteger's text at out, which must have room for width or
// MaxIntegerLength characters, whichever is more; returns the end of the text.
// Inline, as a result file writes three numbers a student, nearly all of them below
// 1000 in a field of three.
inline char* WriteInteger(char* out, double value, int width) {
    if (value >= 0 && value < 1000 && width >= 3 &&
        width <= static_cast<int>(NarrowFieldBlanks.size())) {
        std::memcpy(out, NarrowFieldBlanks.data(), NarrowFieldBlanks.size());
        std::memcpy(out + width - 3, &ThreeWideNumbers[static_cast<std::size_t>(value) * 3], 3);
        return out + width;
    }
    return WriteIntegerBeyondNarrow(out, value, width);
}

}  // namespace delkamo
