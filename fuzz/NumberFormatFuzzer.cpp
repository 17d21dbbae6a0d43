// FormatDecimal and FormatInteger on any double, digit counts 0..4 and widths 0..4.
//
// The input gives the counts, then either the bits of a double or a decimal
// number of up to 15 digits with up to 20 of them behind the point (where the
// rounding is decided), with its sign.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Require.h"
#include "format/NumberFormat.h"

namespace delkamo::fuzz {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks, then an optional minus, then digits without a leading zero (but "0").
// Returns the text without its blanks.
std::string_view CheckWholePart(std::string_view whole) {
    const std::size_t firstNonBlank = std::min(whole.find_first_not_of(' '), whole.size());
    const std::string_view number = whole.substr(firstNonBlank);
    const std::string_view digits = number.substr(number.starts_with('-') ? 1 : 0);
    Require(!digits.empty() && std::all_of(digits.begin(), digits.end(), IsDigit),
            "the whole part is blanks, a sign and digits");
    Require(digits.size() == 1 || digits.front() != '0', "the whole part has no leading zero");
    return number;
}

// The number a result shows; nothing when its 15 significant digits, rounded up,
// lie beyond the largest double.
std::optional<double> NumberOf(std::string_view text, double value) {
    double shown = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), shown);
    Require(result.ptr == text.data() + text.size(), "the result is a number");
    if (result.ec == std::errc::result_out_of_range) {
        Require(std::abs(value) > 1.79769313486231e308, "only the largest doubles round beyond");
        return std::nullopt;
    }
    Require(result.ec == std::errc{}, "the result is a number");
    return shown;
}

void CheckSign(std::string_view number, double value, double shown) {
    const bool minus = number.starts_with('-');
    Require(!minus || value < 0, "only a value below zero has a minus");
    Require(minus == (shown != 0 && value < 0), "a value shown as zero has no minus");
}

void CheckDecimal(double value, int intDigits, int decDigits) {
    const std::string text = FormatDecimal(value, intDigits, decDigits);
    const bool marked = text.ends_with('%');
    if (!std::isfinite(value)) {
        Require(marked, "a value that is not finite never fits");
        return;
    }
    const std::string_view body(text.data(), text.size() - (marked ? 1 : 0));
    const std::size_t point = body.find('.');
    Require(point != std::string_view::npos, "the result has a point");
    const std::string_view decimals = body.substr(point + 1);
    Require(decimals.size() == static_cast<std::size_t>(decDigits) &&
                std::all_of(decimals.begin(), decimals.end(), IsDigit),
            "exactly decDigits digits follow the point");
    const std::string_view number = CheckWholePart(body.substr(0, point));
    const std::size_t fieldLength = intDigits + 1 + decDigits;
    if (marked) {
        Require(text.size() > fieldLength, "a marked result is longer than the field");
        Require(number.size() == point, "a marked result has no leading blank");
        Require(number.size() > static_cast<std::size_t>(intDigits),
                "only a whole part wider than intDigits is marked");
    } else {
        Require(text.size() == fieldLength, "a result that fits fills the field exactly");
        Require(point == static_cast<std::size_t>(intDigits), "the point stands at intDigits + 1");
    }
    // Behind the 15 significant digits and the rounding to decDigits places.
    const auto shown = NumberOf(body.substr(point - number.size()), value);
    if (!shown) return;
    const double tolerance =
        0.5 * std::pow(10.0, -decDigits) * (1 + 1e-9) + std::abs(value) * 1e-14;
    Require(std::abs(*shown - value) <= tolerance, "the result is the value rounded");
    CheckSign(number, value, *shown);
}

void CheckInteger(double value, int width) {
    const std::string text = FormatInteger(value, width);
    Require(text.size() >= static_cast<std::size_t>(width),
            "an integer is never shorter than width");
    if (!std::isfinite(value)) return;
    if (text.size() > static_cast<std::size_t>(width)) {
        Require(!text.starts_with(' '), "a wider integer has no leading blank");
    }
    const std::string_view number = CheckWholePart(text);
    const auto shown = NumberOf(number, value);
    if (!shown) return;
    const double whole = std::trunc(value);
    if (std::abs(value) < 1e15) {
        Require(*shown == whole, "the integer is the value truncated toward zero");
    } else {
        Require(std::abs(*shown - whole) <= std::abs(whole) * 1e-14,
                "a huge integer keeps its 15 significant digits");
    }
    CheckSign(number, value, *shown);
}

double ValueFrom(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    constexpr std::int64_t Largest = 999'999'999'999'999;
    const auto digits = input.ConsumeIntegralInRange<std::int64_t>(-Largest, Largest);
    const int places = input.ConsumeIntegralInRange(0, 20);
    return static_cast<double>(digits) / std::pow(10.0, places);
}

}  // namespace
}  // namespace delkamo::fuzz

// The point must not follow the machine's locale, so run under one with a
// decimal comma when the machine has it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo::fuzz;
    FuzzedDataProvider input(data, size);
    const int intDigits = input.ConsumeIntegralInRange(0, 4);
    const int decDigits = input.ConsumeIntegralInRange(0, 4);
    const int width = input.ConsumeIntegralInRange(0, 4);
    const double value = ValueFrom(input);
    CheckDecimal(value, intDigits, decDigits);
    CheckInteger(value, width);
    return 0;
}
