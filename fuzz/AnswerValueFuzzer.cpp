// AnswerValue and FieldNumber on any text, and FieldNumber on every way a finite
// double may be written.
//
// The whole input is the text; its first 8 bytes are also a double, which is
// written out in several forms that FieldNumber must read back exactly.

#include <locale.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "Require.h"
#include "input/NumberForm.h"

namespace delkamo::fuzz {
namespace {

bool IsPositiveZeroOrNonZero(double value) {
    return value != 0 || !std::signbit(value);
}

// The C library's reading of a number, in long double, whatever the machine's locale.
long double ReferenceValue(std::string_view number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    std::string text(number);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == 'D' || c == 'd'; }, 'e');
    return strtold_l(text.c_str(), nullptr, cLocale);
}

// A number that a double holds reads as the nearest double; one beyond the largest
// double reads as nothing; one below the smallest as 0.
void CheckAgainstReference(std::string_view number) {
    const long double reference = ReferenceValue(number);
    const long double largest = std::numeric_limits<double>::max();
    const auto value = FieldNumber(number);
    if (std::fabs(reference) > largest * 1.000001L) {
        Require(!value.has_value(), "a number beyond the largest double is refused");
    } else if (std::fabs(reference) < largest * 0.999999L) {
        Require(value.has_value(), "a number a double holds is read");
        const long double error = std::fabs(*value - reference);
        Require(
            error <= std::fabs(reference) * 0x1p-52L + std::numeric_limits<double>::denorm_min(),
            "a number reads as the nearest double");
    }
}

void CheckAnyText(std::string_view text) {
    const double answer = AnswerValue(text);
    Require(std::isfinite(answer), "an answer's value is finite");
    Require(IsPositiveZeroOrNonZero(answer), "an answer's zero has no sign");

    const std::size_t length = LeadingNumberLength(text);
    Require(length <= text.size(), "the leading number lies inside the text");
    Require(LeadingNumberLength(text.substr(0, length)) == length,
            "the leading number is a number on its own");
    if (length > 0) CheckAgainstReference(text.substr(0, length));

    if (const auto field = FieldNumber(text)) {
        Require(std::isfinite(*field), "a field's number is finite");
        Require(IsPositiveZeroOrNonZero(*field), "a field's zero has no sign");
        Require(AnswerValue(text) == *field, "an answer reads a number field as the field does");
    }
}

std::string Written(double value, std::chars_format format, int precision) {
    std::array<char, 400> buffer;
    const auto result =
        precision < 0
            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format)
            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    Require(result.ec == std::errc{}, "the test's buffer holds every double");
    return std::string(buffer.data(), result.ptr);
}

// The double as the shortest text, in full digits, in scientific form with a D
// exponent and with blanks around it, a plus sign in front: each reads back exactly.
void CheckRoundTrip(double value) {
    if (!std::isfinite(value)) return;
    const std::string shortest = Written(value, std::chars_format::general, -1);
    std::string withD = Written(value, std::chars_format::scientific, 16);
    std::replace(withD.begin(), withD.end(), 'e', 'D');
    const std::string forms[] = {
        shortest,
        Written(value, std::chars_format::fixed, -1),
        withD,
        " \t" + std::string(std::signbit(value) ? "" : "+") + shortest + "\t ",
    };
    for (const std::string& form : forms) {
        const auto read = FieldNumber(form);
        Require(read.has_value() && *read == value, "a written double reads back as itself");
        Require(AnswerValue(form) == value, "a written double answers as itself");
    }
}

}  // namespace
}  // namespace delkamo::fuzz

// The number form must not follow the machine's locale, so run under one with a
// decimal comma when the machine has it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAnyText(text);
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    CheckRoundTrip(std::bit_cast<double>(bits));
    return 0;
}
