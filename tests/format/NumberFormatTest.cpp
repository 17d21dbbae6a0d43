/*
 * Pins down the number formatter. FormatDecimal right-aligns the whole part and its sign in
 * intDigits positions, then adds a point and decDigits decimals. Those decimals are rounded half
 * away from zero on printf's 15-significant-digit form, and a '%' is appended when the whole part
 * does not fit. FormatInteger truncates toward zero, pads to the width and never cuts digits.
 * WriteInteger and WriteDecimal write the same text into a caller's buffer and return its end, so
 * each test compares them with the string forms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "format/NumberFormat.h"

namespace delkamo {
namespace {

// One FormatDecimal call and the text it must return.
struct DecimalCase {
    double value;
    int intDigits;
    int decDigits;
    std::string expected;
};

struct IntegerCase {
    double value;
    int width;
    std::string expected;
};

// Each failure names the call, so one table can hold many cases.
void ExpectDecimals(const std::vector<DecimalCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDecimal(c.value, c.intDigits, c.decDigits), c.expected)
            << "FormatDecimal(" << c.value << ", " << c.intDigits << ", " << c.decDigits << ")";
    }
}

void ExpectIntegers(const std::vector<IntegerCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInteger(c.value, c.width), c.expected)
            << "FormatInteger(" << c.value << ", " << c.width << ")";
    }
}

// Written in place, an integer must read as the formatter's text, padded as printf pads
// the whole part below 10^15, and end where the returned pointer says.
TEST(NumberFormatTest, IntegersWrittenInPlaceAreTheFormattersText) {
    std::vector<double> values = {0,
                                  -0.0,
                                  0.5,
                                  -0.5,
                                  7,
                                  -7.9,
                                  99.99,
                                  100,
                                  999,
                                  1000,
                                  -100,
                                  1e14,
                                  -1e14,
                                  1e15 - 1,
                                  1e15 - 0.5,
                                  1e15,
                                  -1e15,
                                  1e16,
                                  1.5e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Every count of digits, at both of its ends.
    for (double power = 10; power <= 1e15; power *= 10) {
        // For 10 this adds 9, 10, -9 and -10: the last value of one digit count and the first of
        // the next, on both signs.
        for (const double value : {power - 1, power, 1 - power, -power}) values.push_back(value);
    }
    // A fixed seed makes the random values the same on every run.
    std::mt19937_64 random(2026);
    for (int i = 0; i < 1000; ++i) {
        // Integers of up to 500000 in size are scaled by 2^-20 to 2^39, giving both fractions and
        // whole numbers far above 10^9.
        values.push_back(std::ldexp(static_cast<double>(random() % 1'000'000) - 500'000,
                                    static_cast<int>(random() % 60) - 20));
    }
    for (const double value : values) {
        for (const int width : {0, 1, 3, 7, 8, 9, 20}) {
            // One byte beyond the longest text is filled with '#'. The string is then cut at the
            // returned end, so the comparison sees exactly what was written.
            std::string written(std::max<std::size_t>(width, MaxIntegerLength) + 1, '#');
            const char* const end = WriteInteger(written.data(), value, width);
            written.resize(end - written.data());
            EXPECT_EQ(written, FormatInteger(value, width)) << value << ", width " << width;
            // Below 10^15 the truncated value fits a long long, and printf's %*lld gives the
            // padding to expect. Larger values are checked against FormatInteger only.
            if (std::fabs(value) < 1e15) {
                char expected[64];
                std::snprintf(expected, sizeof expected, "%*lld", width,
                              static_cast<long long>(std::trunc(value)));
                EXPECT_EQ(written, expected) << value << ", width " << width;
            }
        }
    }
}

// FormatDecimal's text worked out in whole numbers from printf's 15-digit form: its
// digits m and exponent e make the value m * 10^(e - 14), rounded half away from zero.
std::string DecimalFromPrintf(double value, int intDigits, int decDigits) {
    char form[32];
    // This gives fifteen significant digits: one before the point, fourteen after, then the
    // exponent, as in 6.71250000000000e+01 for 67.125.
    std::snprintf(form, sizeof form, "%.14e", value);
    const std::string text = form;
    const bool negative = text.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    const std::size_t mark = text.find('e');
    // The leading digit and the fourteen after the point, skipping the point, give m, which is
    // always below 10^15.
    const std::uint64_t m = std::stoull(text.substr(first, 1) + text.substr(first + 2, 14));
    // This is the power of ten that turns m into the value times 10^decDigits. For 67.125 with two
    // decimals it is 1 - 14 + 2 = -11.
    const int shift = std::stoi(text.substr(mark + 1)) - 14 + decDigits;
    std::string digits;
    if (shift >= 0) {
        digits = std::to_string(m) + std::string(shift, '0');
    } else {
        std::uint64_t unit = 1;
        // Above 18 places the result is 0 anyway, since m can't reach half a unit. The cap keeps
        // the power within 64 bits.
        for (int i = 0; i < std::min(-shift, 19); ++i) unit *= 10;
        // Adding half a unit before dividing rounds the magnitude half away from zero:
        // (671250000000000 + 50000000000) / 10^11 = 6713, read later as 67.13.
        digits = std::to_string(-shift > 18 ? 0 : (m + unit / 2) / unit);
    }
    const auto places = static_cast<std::size_t>(decDigits);
    // Leading zeros leave at least one whole digit: 0.4 with two decimals rounds to 40, is padded
    // to 040 and is read as 0.40.
    if (digits.size() < places + 1) digits.insert(0, places + 1 - digits.size(), '0');
    // A value that rounds to zero loses its minus sign, so -0.001 gives 0.00.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    const std::string whole =
        (negative && !zero ? "-" : "") + digits.substr(0, digits.size() - places);
    // Blanks fill the intDigits positions. A whole part longer than them, sign included, gets no
    // blanks and a trailing '%'.
    const int blanks = std::max(0, intDigits - static_cast<int>(whole.size()));
    return std::string(blanks, ' ') + whole + "." + digits.substr(digits.size() - places) +
           (static_cast<int>(whole.size()) > intDigits ? "%" : "");
}

// Limits and averages of every size, halves at every place, and values too large for
// the short way; written in place as in a string.
TEST(NumberFormatTest, DecimalsAreThe15DigitFormOfPrintfRounded) {
    // 0.0005 through 999.9995 sit at halves that carry through each whole digit count, and 1e-320
    // is subnormal.
    std::vector<double> values = {0,
                                  -0.0,
                                  0.0005,
                                  0.9995,
                                  99.9995,
                                  999.9995,
                                  -0.0005,
                                  999999999999999.5,
                                  1e15,
                                  -1e15,
                                  123456789012345.678,
                                  1e-320};
    std::mt19937_64 random(2026);
    for (int i = 0; i < 3000; ++i) {
        // Each random integer yields a scaled binary value and two values placed at halves of the
        // third and second decimal.
        const double whole = static_cast<double>(random() % 2'000'000) - 1'000'000;
        values.push_back(std::ldexp(whole, static_cast<int>(random() % 80) - 40));
        values.push_back(whole / 1000 + 0.0005);
        values.push_back(whole / 100 + 0.005);
    }
    for (const double value : values) {
        for (const int intDigits : {0, 2, 3, 7}) {
            for (const int decDigits : {0, 1, 2, 3, 6, 8}) {
                const std::string expected = DecimalFromPrintf(value, intDigits, decDigits);
                EXPECT_EQ(FormatDecimal(value, intDigits, decDigits), expected)
                    << value << ", " << intDigits << ", " << decDigits;
                // As for integers, the buffer is filled with '#' and cut at the end WriteDecimal
                // returns.
                std::string written(MaxIntegerLength + 2 + decDigits + intDigits, '#');
                written.resize(WriteDecimal(written.data(), value, intDigits, decDigits) -
                               written.data());
                EXPECT_EQ(written, expected) << value << ", " << intDigits << ", " << decDigits;
            }
        }
    }
}

TEST(NumberFormatTest, WorkedResults) {
    struct Case {
        const char* call;
        std::string result;
        std::string expected;
    };
    // 67.125 rounds up although it is an exact half. 999.9996 carries to 1000.000, one digit past
    // three positions, so it gets '%'.
    const std::vector<Case> cases = {
        {"FormatDecimal 5.5, 3, 2", FormatDecimal(5.5, 3, 2), "  5.50"},
        {"FormatDecimal 0.4, 3, 2", FormatDecimal(0.4, 3, 2), "  0.40"},
        {"FormatDecimal -5.25, 3, 2", FormatDecimal(-5.25, 3, 2), " -5.25"},
        {"FormatDecimal 67.125, 3, 2", FormatDecimal(67.125, 3, 2), " 67.13"},
        {"FormatDecimal 1234.5, 3, 2", FormatDecimal(1234.5, 3, 2), "1234.50%"},
        {"FormatDecimal 85.5, 3, 3", FormatDecimal(85.5, 3, 3), " 85.500"},
        {"FormatDecimal 0, 3, 3", FormatDecimal(0, 3, 3), "  0.000"},
        {"FormatDecimal 100, 3, 3", FormatDecimal(100, 3, 3), "100.000"},
        {"FormatDecimal 999.9996, 3, 3", FormatDecimal(999.9996, 3, 3), "1000.000%"},
        {"FormatDecimal 2.35, 2, 2", FormatDecimal(2.35, 2, 2), " 2.35"},
        {"FormatDecimal 4, 2, 2", FormatDecimal(4, 2, 2), " 4.00"},
        {"FormatDecimal 100, 2, 2", FormatDecimal(100, 2, 2), "100.00%"},
        {"FormatInteger 7, 3", FormatInteger(7, 3), "  7"},
        {"FormatInteger 0, 3", FormatInteger(0, 3), "  0"},
        {"FormatInteger 67.9, 3", FormatInteger(67.9, 3), " 67"},
        {"FormatInteger 100, 3", FormatInteger(100, 3), "100"},
        {"FormatInteger 1000, 3", FormatInteger(1000, 3), "1000"},
        {"FormatInteger -2.7, 3", FormatInteger(-2.7, 3), " -2"},
        {"FormatInteger 5, 2", FormatInteger(5, 2), " 5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
}

TEST(NumberFormatTest, DecimalFieldFillsOrOverflowsByTheWholePartWithItsSign) {
    ExpectDecimals({
        {100, 3, 3, "100.000"},  // exact fill, no mark
        {-10, 3, 2, "-10.00"},   // the minus sign fills the last position
        {100, 2, 2, "100.00%"},  // one integer digit too many
        {-10, 2, 2, "-10.00%"},  // the digits alone would fit, the sign does not
        {-100, 3, 2, "-100.00%"},
        {0.5, 0, 2, "0.50%"},  // no integer positions: the leading 0 overflows
        {2.5, 3, 0, "  3."},   // no decimals: the text ends in the point
        {1e20, 3, 2, "100000000000000000000.00%"},
    });
}

TEST(NumberFormatTest, DecimalRoundsHalvesOfThe15DigitFormAwayFromZero) {
    ExpectDecimals({
        {67.005, 3, 2, " 67.01"},  // the double lies just below the half
        {1.005, 3, 2, "  1.01"},   // likewise
        {-67.005, 3, 2, "-67.01"},
        {0.125, 3, 2, "  0.13"},  // an exact half is not rounded to even
        {-2.125, 3, 2, " -2.13"},
        {67.1249, 3, 2, " 67.12"},
        {0.0049999, 3, 2, "  0.00"},
        {0.995, 3, 2, "  1.00"},  // carry through the point
        {9.995, 1, 2, "10.00%"},  // carry into a new digit overflows the field
        {-99.9996, 3, 3, "-100.000%"},
        {-0.005, 3, 2, " -0.01"},
        {-0.001, 3, 2, "  0.00"},  // rounds to zero: no minus sign
        {-0.0, 3, 2, "  0.00"},
        {1e-300, 3, 2, "  0.00"},
        {std::numeric_limits<double>::denorm_min(), 2, 3, " 0.000"},
    });
}

// Unlike FormatDecimal, no '%' appears when the digits exceed the width, as 1234 at width 2 shows.
TEST(NumberFormatTest, IntegerTruncatesTowardZeroAndNeverCutsDigits) {
    ExpectIntegers({
        {99.99, 3, " 99"},
        {99.99999999999999, 3, " 99"},  // its 15-digit form would already read 100
        {-2.7, 3, " -2"},
        {-0.5, 3, "  0"},  // a zero whole part has no minus sign
        {7, 5, "    7"},
        {1234, 2, "1234"},
        {-45, 2, "-45"},
        {123, 0, "123"},
        {0, 0, "0"},
        {1e20, 3, "100000000000000000000"},
    });
}

TEST(NumberFormatTest, ExtremeMagnitudesKeepEveryIntegerDigit) {
    const double largest = std::numeric_limits<double>::max();
    // These are the largest double's first fifteen significant digits followed by 294 zeros, 309
    // digits in all.
    const std::string largestDigits = "179769313486232" + std::string(294, '0');
    EXPECT_EQ(FormatInteger(largest, 3), largestDigits);
    EXPECT_EQ(FormatInteger(-largest, 3), "-" + largestDigits);
    // Its whole part far exceeds three positions, so the decimal form adds the '%' mark.
    EXPECT_EQ(FormatDecimal(-largest, 3, 2), "-" + largestDigits + ".00%");
}

TEST(NumberFormatTest, NonFiniteValuesTakeTheOverflowForm) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Decimal forms of these values carry '%', and NaN shows no sign whatever its sign bit. The
    // integer forms below are padded to the width without the mark.
    ExpectDecimals({
        {infinity, 3, 2, "inf%"},
        {-infinity, 3, 2, "-inf%"},
        {nan, 3, 2, "nan%"},
        {-nan, 3, 2, "nan%"},
    });
    ExpectIntegers({
        {infinity, 5, "  inf"},
        {-infinity, 5, " -inf"},
        {nan, 2, "nan"},
    });
}

// Switches the C locale to the first installed one from the list, and skips the test when neither
// is installed.
class DecimalCommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, previousLocale_.c_str()); }

private:
    // Read at construction, before SetUp changes the locale. It is copied because a later
    // setlocale call may overwrite the returned text.
    std::string previousLocale_ = std::setlocale(LC_ALL, nullptr);
};

TEST_F(DecimalCommaLocaleTest, PointIsStillUsed) {
    // Confirms the locale really uses a decimal comma, so the point below comes from the formatter
    // and not from the locale.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatDecimal(5.5, 3, 2), "  5.50");
    EXPECT_EQ(FormatDecimal(-1234.125, 3, 3), "-1234.125%");
}

}  // namespace
}  // namespace delkamo
