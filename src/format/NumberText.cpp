/*
 * Turns doubles into fixed-notation text with std::to_chars, which ignores the locale, then swaps
 * the '.' for the caller's separator.
 */
#include "format/NumberText.h"

#include <algorithm>
#include <charconv>

namespace delkamo {

namespace {

// The longest fixed text of a double has 309 digits before the point.
constexpr std::size_t BufferSize = 512;

std::string WithPoint(std::string text, char point) {
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

}  // namespace

std::string DecimalText(double value, int decimals, char point) {
    char buffer[BufferSize];
    const auto written =
        std::to_chars(buffer, buffer + BufferSize, value, std::chars_format::fixed, decimals);
    std::string text(buffer, written.ptr);
    // A value rounding to all zeros loses its sign: -0.004 at two decimals gives "0.00", not
    // "-0.00".
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return WithPoint(std::move(text), point);
}

std::string ShortestText(double value, char point) {
    char buffer[BufferSize];
    // -0.0 compares equal to 0, so it is written as "0", not "-0".
    const auto written = std::to_chars(buffer, buffer + BufferSize, value == 0 ? 0.0 : value,
                                       std::chars_format::fixed);
    return WithPoint(std::string(buffer, written.ptr), point);
}

}  // namespace delkamo
