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

// A plain decimal that a text begins with: an optional sign and at most 15 digits
// with at most one point.
struct LeadingDecimal {
    double value = 0;
    std::size_t length = 0;  // 0 when the text begins with no plain decimal
};

// The plain decimal that text begins with, up to the first byte that is neither a
// digit nor its first point; length 0 when that holds no digit or more than 15. Its
// digits form an integer below 2^53 and its decimals a power of ten up to 10^15, both
// exact as doubles, so that their quotient is rounded once, to the double nearest the
// text, as the library's converter rounds it. A negative zero is given as 0, as it
// would show as "-0" where it is printed. Inline, as it reads most fields of a score
// file, in the same pass that finds where they end.
inline LeadingDecimal LeadingPlainDecimal(std::string_view text) {
    static constexpr std::array<double, 16> PowersOfTen{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t MostDigits = PowersOfTen.size() - 1;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (p != end && (negative || *p == '+')) ++p;
    const char* const first = p;
    const char* point = nullptr;
    std::uint64_t digits = 0;  // wraps past 19 digits, where it is no longer used
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit < 10) {
            digits = digits * 10 + digit;
        } else if (*p == '.' && point == nullptr) {
            point = p;
        } else {
            break;
        }
    }
    const auto digitCount = static_cast<std::size_t>(p - first) - (point != nullptr ? 1 : 0);
    if (digitCount == 0 || digitCount > MostDigits) return {};
    const auto decimals = point != nullptr ? static_cast<std::size_t>(p - point - 1) : 0;
    const double value =
        static_cast<double>(static_cast<std::int64_t>(digits)) / PowersOfTen[decimals];
    return {.value = (negative ? -value : value) + 0.0,
            .length = static_cast<std::size_t>(p - begin)};
}

// The value of a text that is a plain decimal and nothing else (LeadingPlainDecimal);
// nothing for any other text.
inline std::optional<double> PlainDecimalValue(std::string_view text) {
    const LeadingDecimal number = LeadingPlainDecimal(text);
    if (number.length == 0 || number.length != text.size()) return std::nullopt;
    return number.value;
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
