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

// Any value, the 15-digit form rounded as a string of digits.
std::string FormatAnyDecimal(double value, int intDigits, int decDigits) {
    if (!std::isfinite(value)) return NonFiniteText(value) + "%";
    const DecimalDigits number = RoundedDigits(value, decDigits);
    const std::string wholePart = SignedWholePart(number);
    std::string text =
        PadLeft(wholePart, intDigits) + "." + number.digits.substr(number.pointPosition);
    if (static_cast<int>(wholePart.size()) > intDigits) text += "%";
    return text;
}

// The figures of a result file or a panel: below 10^15, with few decimals in a narrow
// field, as FormatAnyDecimal writes them but in fixed room on the stack.
constexpr int QuickDecimals = 6;
constexpr int QuickIntDigits = 20;
// The field, or a minus sign and 16 digits when wider, the point, the decimals, the mark.
constexpr std::size_t QuickDecimalRoom = QuickIntDigits + 1 + QuickDecimals + 1;

bool IsQuickDecimal(double value, int intDigits, int decDigits) {
    return std::fabs(value) < 1e15 && decDigits >= 0 && decDigits <= QuickDecimals &&
           intDigits <= QuickIntDigits;
}

// The digits of the 15-digit form, rounded to places decimals, with the point after
// the first pointPosition of them.
struct RoundedForm {
    bool negative = false;
    std::array<char, 40> digits;  // a carry's digit, the zeros before a small value, 15
    int begin = 1;                // digits; digits[begin, end) are the number's
    int end = 1;
    int pointPosition = 0;
};

RoundedForm SignificantForm(double value) {
    std::array<char, 32> buffer;
    const char* const textEnd = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::scientific, kSignificantDigits - 1)
                                    .ptr;
    const char* text = buffer.data();  // "-d.ddddddddddddddde-dd"
    RoundedForm form;
    form.negative = *text == '-';
    if (form.negative) ++text;
    const char* const exponentMark = text + kSignificantDigits + 1;
    form.pointPosition = ExponentOf({exponentMark + 1, textEnd}) + 1;
    form.digits[form.end++] = text[0];
    form.end = static_cast<int>(std::copy(text + 2, exponentMark, &form.digits[form.end]) -
                                form.digits.data());
    return form;
}

// As RoundToPlaces. Of the zeros in front of a value below 1, more than places + 2
// change nothing: the first dropped digit is a zero either way.
void RoundFormToPlaces(RoundedForm& form, int places) {
    if (form.pointPosition < 1) {
        const int zeros = std::min(1 - form.pointPosition, places + 2);
        std::copy_backward(&form.digits[form.begin], &form.digits[form.end],
                           &form.digits[form.end + zeros]);
        std::fill_n(&form.digits[form.begin], zeros, '0');
        form.end += zeros;
        form.pointPosition = 1;
    }
    const int kept = form.begin + form.pointPosition + places;
    if (form.end <= kept) {
        std::fill(&form.digits[form.end], &form.digits[kept], '0');
        form.end = kept;
        return;
    }
    const bool roundsUp = form.digits[kept] >= '5';
    form.end = kept;
    if (!roundsUp) return;
    for (int at = kept - 1; at >= form.begin; --at) {
        if (form.digits[at] != '9') {
            ++form.digits[at];
            return;
        }
        form.digits[at] = '0';
    }
    form.digits[--form.begin] = '1';
    ++form.pointPosition;
}

char* WriteQuickDecimal(char* out, double value, int intDigits, int decDigits) {
    RoundedForm form = SignificantForm(value);
    RoundFormToPlaces(form, decDigits);
    const char* const digits = &form.digits[form.begin];
    const char* const digitsEnd = &form.digits[form.end];
    // A value that rounds to zero is shown without a minus sign.
    const bool negative =
        form.negative && std::any_of(digits, digitsEnd, [](char c) { return c != '0'; });
    const int wholeLength = form.pointPosition + (negative ? 1 : 0);
    if (wholeLength < intDigits) out = std::fill_n(out, intDigits - wholeLength, ' ');
    if (negative) *out++ = '-';
    out = std::copy(digits, digits + form.pointPosition, out);
    *out++ = '.';
    out = std::copy(digits + form.pointPosition, digitsEnd, out);
    if (wholeLength > intDigits) *out++ = '%';
    return out;
}

}  // namespace

std::string FormatDecimal(double value, int intDigits, int decDigits) {
    if (IsQuickDecimal(value, intDigits, decDigits)) {
        std::array<char, QuickDecimalRoom> text;
        return {text.data(), WriteQuickDecimal(text.data(), value, intDigits, decDigits)};
    }
    return FormatAnyDecimal(value, intDigits, decDigits);
}

char* WriteDecimal(char* out, double value, int intDigits, int decDigits) {
    if (IsQuickDecimal(value, intDigits, decDigits)) {
        return WriteQuickDecimal(out, value, intDigits, decDigits);
    }
    const std::string text = FormatAnyDecimal(value, intDigits, decDigits);
    return std::copy(text.begin(), text.end(), out);
}

char* WriteIntegerBeyondNarrow(char* out, double value, int width) {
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
