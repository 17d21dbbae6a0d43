#include "format/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace delkamo {

namespace {

constexpr int kSignificantDigits = 15;

// A finite value as decimal digits: the point stands after the first pointPosition digits.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPosition = 0;
};

int ExponentOf(std::string_view exponentText) {
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return exponent;
}

// The value written with 15 significant digits. std::to_chars is exact and ignores the locale.
DecimalDigits SignificantDigits(double value) {
    std::array<char, 32> buffer;
    auto* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, kSignificantDigits - 1)
                          .ptr;
    std::string_view text(buffer.data(), end);  // "-d.ddddddddddddddde-dd"
    DecimalDigits result;
    result.negative = text.front() == '-';
    if (result.negative) text.remove_prefix(1);
    const auto exponentMark = text.find('e');
    result.digits = text.substr(0, 1);
    result.digits += text.substr(2, exponentMark - 2);
    result.pointPosition = ExponentOf(text.substr(exponentMark + 1)) + 1;
    return result;
}

void AddOneInLastPlace(DecimalDigits& number) {
    // std::views::reverse would do, but clang 14 cannot build it over g++ 12's library.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto digit = number.digits.rbegin(); digit != number.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    number.digits.insert(0, 1, '1');
    ++number.pointPosition;
}

// Leaves exactly one digit in front of the point when the value is below 1, and exactly
// places digits behind it, the first dropped digit of 5 or more rounding away from zero.
void RoundToPlaces(DecimalDigits& number, int places) {
    if (number.pointPosition < 1) {
        number.digits.insert(0, 1 - number.pointPosition, '0');
        number.pointPosition = 1;
    }
    const std::size_t keptDigits = number.pointPosition + places;
    if (number.digits.size() <= keptDigits) {
        number.digits.resize(keptDigits, '0');
        return;
    }
    const bool roundsUp = number.digits[keptDigits] >= '5';
    number.digits.resize(keptDigits);
    if (roundsUp) AddOneInLastPlace(number);
}

DecimalDigits RoundedDigits(double value, int places) {
    DecimalDigits number = SignificantDigits(value);
    RoundToPlaces(number, places);
    // A value that rounds to zero is shown without a minus sign.
    if (number.digits.find_first_not_of('0') == std::string::npos) number.negative = false;
    return number;
}

std::string SignedWholePart(const DecimalDigits& number) {
    return (number.negative ? "-" : "") + number.digits.substr(0, number.pointPosition);
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

std::string PadLeft(const std::string& text, int width) {
    const int blanks = width - static_cast<int>(text.size());
    return blanks > 0 ? std::string(blanks, ' ') + text : text;
}

// The digits of whole with its minus sign, right-aligned in width characters.
char* WriteWholeNumber(char* out, std::int64_t whole, int width) {
    std::uint64_t magnitude =
        whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    int length = whole < 0 ? 2 : 1;
    for (std::uint64_t rest = magnitude / 10; rest != 0; rest /= 10) ++length;
    for (; width > length; --width) *out++ = ' ';
    char* const end = out + length;
    char* digit = end;
    do {
        *--digit = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (whole < 0) *out = '-';
    return end;
}

// A whole part of 10^15 or more, or no number; apart, so that the common path does not
// set up its strings.
[[gnu::noinline]] char* WriteLargeInteger(char* out, double value, int width) {
    const std::string text =
        PadLeft(std::isfinite(value) ? SignedWholePart(RoundedDigits(std::trunc(value), 0))
                                     : NonFiniteText(value),
                width);
    return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::string FormatDecimal(double value, int intDigits, int decDigits) {
    if (!std::isfinite(value)) return NonFiniteText(value) + "%";
    const DecimalDigits number = RoundedDigits(value, decDigits);
    const std::string wholePart = SignedWholePart(number);
    std::string text =
        PadLeft(wholePart, intDigits) + "." + number.digits.substr(number.pointPosition);
    if (static_cast<int>(wholePart.size()) > intDigits) text += "%";
    return text;
}

char* WriteInteger(char* out, double value, int width) {
    // Below 10^15 the whole part is exact in 15 digits and can be written directly;
    // the conversion to an integer truncates toward zero.
    if (std::fabs(value) < 1e15) {
        return WriteWholeNumber(out, static_cast<std::int64_t>(value), width);
    }
    return WriteLargeInteger(out, value, width);
}

std::string FormatInteger(double value, int width) {
    std::array<char, MaxIntegerLength> digits;
    char* const end = WriteInteger(digits.data(), value, 0);
    return PadLeft(std::string(digits.data(), end), width);
}

}  // namespace delkamo
