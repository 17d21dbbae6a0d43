/*
 * Tests three number readers. AnswerValue is lenient: it reads the number an answer begins with,
 * skips blanks even inside it, accepts D as an exponent, drops an incomplete exponent, and gives 0
 * for no number or an out-of-range one. FieldNumber is strict: the whole field must be one number
 * between blanks, or it gives nullopt. LeadingNumberLength measures the number form at the start
 * of a text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "input/NumberForm.h"

namespace delkamo {
namespace {

struct AnswerCase {
    std::string answer;
    double expected;
};

// Note the cases: "45,5" stops at the comma, "1e+" falls back to 1, "1e400" and "1e-400" both give
// 0, and the digits count towards the magnitude, so 1e35 × 1e-340 gives 1e-305.
TEST(AnswerValueTest, ReadsTheNumberTheAnswerBeginsWith) {
    const std::vector<AnswerCase> cases = {
        {"45", 45},
        {"45,5", 45},
        {"4 5", 45},
        {" 6\t2\n.5 ", 62.5},
        {"7.5e1", 75},
        {"7.5E+1", 75},
        {"75e-1", 7.5},
        {"1D2", 100},
        {"1d-1", 0.1},
        {"-12.25", -12.25},
        {"+8", 8},
        {".5", 0.5},
        {"5.", 5},
        {"62abc", 62},
        {"1.2.3", 1.2},
        {"1e", 1},
        {"1e+", 1},
        {"2De", 2},
        {"3e5x", 3e5},
        {"0.1", 0.1},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"e5", 0},
        {"x45", 0},
        {"+-3", 0},
        {"nan", 0},
        {"inf", 0},
        {"-inf", 0},
        {"0x1A", 0},
        {"1e400", 0},
        {"-1e400", 0},
        {"1e99999999999999999999", 0},
        {"0.0000000001e-390", 0},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"100000000000000000000000000000000000e-340", 1e-305},
        {"4e-320", 4e-320},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"0e99999", 0},
    };
    for (const AnswerCase& c : cases) {
        EXPECT_EQ(AnswerValue(c.answer), c.expected) << "answer \"" << c.answer << "\"";
    }
}

// EXPECT_EQ treats -0 and 0 as equal, so the sign bit is checked separately.
TEST(AnswerValueTest, NeverGivesNegativeZero) {
    for (const std::string answer : {"-0", "-0.0e5", "-1e-400"}) {
        EXPECT_FALSE(std::signbit(AnswerValue(answer))) << answer;
    }
}

struct FieldCase {
    std::string field;
    std::optional<double> expected;
};

// Underflow gives 0 ("1e-400") while overflow is rejected ("1e400"). An embedded null character
// also makes the field invalid.
TEST(FieldNumberTest, AcceptsOnlyAWholeNumberBetweenBlanks) {
    const std::vector<FieldCase> cases = {
        {"67.5", 67.5},
        {"  67.5\t ", 67.5},
        {"", 0.0},
        {"  \t", 0.0},
        {"999.0", 999.0},
        {"-3", -3.0},
        {"+3", 3.0},
        {"2.5D1", 25.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e-400", 0.0},
        {"67 5", std::nullopt},
        {"67,5", std::nullopt},
        {"4 5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"+.5", 0.5},
        {"+-3", std::nullopt},
        {"--3", std::nullopt},
        {"-.", std::nullopt},
        {"3-", std::nullopt},
        {"1234567890123456", 1234567890123456.0},
        {"  -12.5 ", -12.5},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"infinity", std::nullopt},
        {"0x10", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {std::string("5\0", 2), std::nullopt},
        // The size of a number lies in its digits as much as in its exponent.
        {"1" + std::string(500, '0') + "e-100", std::nullopt},
        {"0." + std::string(500, '0') + "1e100", 0.0},
        {"0." + std::string(500, '0') + "1e600", 1e99},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(FieldNumber(c.field), c.expected) << "field \"" << c.field << "\"";
    }
}

// Plain decimals of up to 15 digits are converted without the library's converter;
// they must give the very double it gives, including where rounding is closest.
TEST(FieldNumberTest, PlainDecimalsGiveTheConvertersDouble) {
    const std::vector<std::string> texts = {
        "0",
        "7",
        "67.5",
        "-12.25",
        "999",
        "0.1",
        "0.3",
        "2.675",
        "1.005",
        "-0.0",
        "0.000",
        "00012.500",
        ".5",
        "5.",
        "123456789012345",
        "12345678901234.5",
        "0.123456789012345",
        "-99999999999999.9",
        "9007199254740993",
        "1234567890123456",
        "0.1234567890123456",
        "4.35",
        "8.875",
        "33.333333333333",
        "1" + std::string(20, '0'),
        "0." + std::string(20, '3'),
    };
    // A fixed seed produces the same 2000 texts on every run.
    std::mt19937_64 random(2026);
    std::vector<std::string> all = texts;
    for (int i = 0; i < 2000; ++i) {
        // Up to 18 digits. The point may fall at either end, giving forms like ".123" and "123.",
        // and the sign rotates through minus, plus and none.
        const std::string digits = std::to_string(random() % 1'000'000'000'000'000ULL);
        const std::size_t point = random() % (digits.size() + 1);
        const char* const sign = i % 3 == 0 ? "-" : i % 3 == 1 ? "+" : "";
        all.push_back(sign + digits.substr(0, point) + "." + digits.substr(point));
    }
    for (const std::string& text : all) {
        // The library's converter takes no plus sign.
        const std::string_view withoutPlus =
            std::string_view(text).substr(text.starts_with('+') ? 1 : 0);
        double expected = 0;
        const auto result =
            std::from_chars(withoutPlus.data(), withoutPlus.data() + withoutPlus.size(), expected);
        ASSERT_EQ(result.ec, std::errc()) << text;
        const std::optional<double> value = FieldNumber(text);
        ASSERT_TRUE(value.has_value()) << text;
        // Compares bit patterns exactly. Adding 0.0 turns the converter's -0.0 into +0.0, matching
        // FieldNumber, which gives no negative zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value),
                  std::bit_cast<std::uint64_t>(expected + 0.0))
            << "field \"" << text << "\"";
    }
}

TEST(LeadingNumberLengthTest, MeasuresTheNumberFormOnly) {
    // An incomplete exponent is excluded ("12.5e+x" gives 4), and a form with no digit has length
    // 0 ("-.e1").
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"12.5e+3x", 7}, {"12.5e+x", 4}, {"-.5D2", 5}, {"+", 0}, {"-.e1", 0}, {"7..", 2}, {"", 0},
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(LeadingNumberLength(text), length) << text;
}

}  // namespace
}  // namespace delkamo
