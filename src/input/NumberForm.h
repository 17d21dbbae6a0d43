#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace delkamo {

// The number a dialog answer begins with, once every blank, tab and line feed is
// dropped: an optional sign, digits with at most one point, and an optional
// exponent (E or D, optional sign, digits). Anything else, the empty text
// included, gives 0; so does a number too large or too small for a double.
double AnswerValue(std::string_view answer);

// The value of a plain decimal, an optional sign and at most 15 digits with at most
// one point, and nothing else; nothing for any other text. Its digits form an integer
// below 2^53 and its decimals a power of ten up to 10^15, both exact as doubles, so
// that their quotient is rounded once, to the double nearest the text, as the
// library's converter rounds it. A negative zero is given as 0, as it would show as
// "-0" where it is printed. Inline, as it reads most fields of a score file.
inline std::optional<double> PlainDecimalValue(std::string_view text) {
    static constexpr std::array<double, 16> PowersOfTen{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t MostDigits = PowersOfTen.size() - 1;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
    if (text.size() > MostDigits + 1) return std::nullopt;
    std::int64_t digits = 0;
    std::size_t point = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit < 10) {
            digits = digits * 10 + digit;
        } else if (text[i] == '.' && point == text.size()) {
            point = i;
        } else {
            return std::nullopt;
        }
    }
    const bool hasPoint = point < text.size();
    const std::size_t digitCount = text.size() - (hasPoint ? 1 : 0);
    if (digitCount == 0 || digitCount > MostDigits) return std::nullopt;
    const std::size_t decimals = hasPoint ? text.size() - point - 1 : 0;
    const double value = static_cast<double>(digits) / PowersOfTen[decimals];
    return (negative ? -value : value) + 0.0;
}

// FieldNumber of a field that is not a plain decimal.
std::optional<double> FieldNumberBeyondPlain(std::string_view field);

// The number a whole field holds, blanks around it allowed, by the same number
// form; nothing when the field holds anything else or a number too large for a
// double. An empty field is 0, and so is a number too small for a double.
inline std::optional<double> FieldNumber(std::string_view field) {
    if (const auto plain = PlainDecimalValue(field)) return plain;
    return FieldNumberBeyondPlain(field);
}

// The length of the longest leading part of text that forms a number of that
// form; 0 when text does not begin with one.
std::size_t LeadingNumberLength(std::string_view text);

}  // namespace delkamo
