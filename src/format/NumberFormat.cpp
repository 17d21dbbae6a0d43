#include "format/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// "00" to "99": the digits of a number are written two at a time.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// "  0" to "999": the numbers below 1000 right-aligned in three characters, as most
// numbers of a result file are written.
constexpr std::array<char, 3000> ThreeWide = [] {
    std::array<char, 3000> texts{};
    for (int i = 0; i < 1000; ++i) {
        texts[3 * i] = i < 100 ? ' ' : static_cast<char>('0' + i / 100);
        texts[3 * i + 1] = i < 10 ? ' ' : static_cast<char>('0' + i / 10 % 10);
        texts[3 * i + 2] = static_cast<char>('0' + i % 10);
    }
    return texts;
}();

// Blanks enough for the widths the result file uses, put down in one store.
constexpr std::string_view NarrowFieldBlanks = "        ";

// The digits of a magnitude below 10^16.
int DigitCount(std::uint64_t magnitude) {
    int count = 1;
    for (std::uint64_t limit = 10; magnitude >= limit && count < 16; limit *= 10) ++count;
    return count;
}

// Writes the digits of magnitude backwards so that they end at end; returns their start.
char* WriteDigitsBackwards(char* end, std::uint64_t magnitude) {
    while (magnitude >= 100) {
        const auto pair = static_cast<std::size_t>(magnitude % 100) * 2;
        magnitude /= 100;
        end -= 2;
        std::memcpy(end, &DigitPairs[pair], 2);
    }
    if (magnitude < 10) {
        *--end = static_cast<char>('0' + magnitude);
        return end;
    }
    end -= 2;
    std::memcpy(end, &DigitPairs[static_cast<std::size_t>(magnitude) * 2], 2);
    return end;
}

// The digits of whole (below 10^15 in magnitude) with its minus sign, right-aligned in
// width characters. The room at out holds at least MaxIntegerLength characters, so the
// blanks of a narrow field are put down whole and the digits over them.
char* WriteWholeNumber(char* out, std::int64_t whole, int width) {
    const bool negative = whole < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    const int length = DigitCount(magnitude) + (negative ? 1 : 0);
    if (width <= static_cast<int>(NarrowFieldBlanks.size())) {
        std::memcpy(out, NarrowFieldBlanks.data(), NarrowFieldBlanks.size());
    } else {
        std::memset(out, ' ', static_cast<std::size_t>(width));
    }
    char* const end = out + std::max(width, length);
    char* const start = WriteDigitsBackwards(end, magnitude);
    if (negative) start[-1] = '-';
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

// Any other value than the common one below: apart, so that the common path saves no
// registers.
[[gnu::noinline]] char* WriteAnyInteger(char* out, double value, int width) {
    // Below 10^15 the whole part is exact in 15 digits and can be written directly;
    // the conversion to an integer truncates toward zero.
    if (std::fabs(value) < 1e15) {
        return WriteWholeNumber(out, static_cast<std::int64_t>(value), width);
    }
    return WriteLargeInteger(out, value, width);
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
    // A number of at most three digits in a narrow field, as most of a result file's.
    if (value >= 0 && value < 1000 && width >= 3 &&
        width <= static_cast<int>(NarrowFieldBlanks.size())) {
        std::memcpy(out, NarrowFieldBlanks.data(), NarrowFieldBlanks.size());
        std::memcpy(out + width - 3, &ThreeWide[static_cast<std::size_t>(value) * 3], 3);
        return out + width;
    }
    return WriteAnyInteger(out, value, width);
}

std::string FormatInteger(double value, int width) {
    std::array<char, MaxIntegerLength> digits;
    char* const end = WriteInteger(digits.data(), value, 0);
    return PadLeft(std::string(digits.data(), end), width);
}

}  // namespace delkamo
