/*
 * Checks the helpers that turn component marks into a raw mark: the weighted sum under the rule
 * set's rounding, the check that the weights total exactly a hundred, and the reading of one
 * component cell as a mark, an absence or an unreadable entry. Each test runs a table of cases
 * through one function and tags failures with the inputs.
 */
#include <gtest/gtest.h>

#include "rules/RawMark.h"

namespace delkamo {
namespace {

// Weights are percentages, so a midterm of 45 adds 45 x 40 / 100 = 18.
const std::vector<MarkComponent> MidtermAndFinal = {{.name = "VIZE", .weight = 40},
                                                    {.name = "FINAL", .weight = 60}};

TEST(RawMarkTest, WeightedSumIsRoundedAsTheRuleSetSays) {
    struct Case {
        double midterm;
        double final;
        RawRounding rounding;
        double raw;
    };
    // Integer rounding takes a half up, so 58.5 becomes 59. Cents rounding takes 53.334 and 53.332
    // both to 53.33.
    const Case cases[] = {
        {45, 71, RawRounding::None, 60.6},          // 18 + 42.6
        {45, 71, RawRounding::Integer, 61},         // 60.6 up
        {45.5, 70, RawRounding::Integer, 60},       // 18.2 + 42 = 60.2 down
        {41.25, 70, RawRounding::Integer, 59},      // 16.5 + 42 = 58.5: a half goes up
        {41.25, 70, RawRounding::None, 58.5},       //
        {33.33, 66.67, RawRounding::Cents, 53.33},  // 13.332 + 40.002 = 53.334
        {33.34, 66.66, RawRounding::Cents, 53.33},  // 13.336 + 39.996 = 53.332
        {0.1, 0.2, RawRounding::None, 0.16},        // exact on the decimals, not binary
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeightedRawMark(MidtermAndFinal, {c.midterm, c.final}, c.rounding), c.raw)
            << c.midterm << " " << c.final;
    }
}

// Totals both under a hundred (90) and over it (100.5) fail. The split 33.3, 33.3, 33.4 must pass
// although those decimals have no exact binary form.
TEST(RawMarkTest, WeightsMustMakeExactlyAHundred) {
    EXPECT_TRUE(WeightsMakeAHundred(MidtermAndFinal));
    EXPECT_TRUE(WeightsMakeAHundred({{.name = "A", .weight = 33.3},
                                     {.name = "B", .weight = 33.3},
                                     {.name = "C", .weight = 33.4}}));
    EXPECT_FALSE(WeightsMakeAHundred({{.name = "A", .weight = 40}, {.name = "B", .weight = 50}}));
    EXPECT_FALSE(WeightsMakeAHundred({{.name = "A", .weight = 100.5}}));
}

TEST(RawMarkTest, CellsAreMarksAbsencesOrUnreadable) {
    RuleSet rules;
    rules.absenceCodes = {"MZR"};
    struct Case {
        const char* cell;
        const RuleSet* rules;
        CellKind kind;
        double mark;
    };
    // A comma is read as the decimal point, and blanks around a number are dropped. Empty, blank
    // and gr cells are absences even with no rule set. MZR is unreadable until the rule set lists
    // it as an absence code. 7O is unreadable. Every non-mark carries 0.
    const Case cases[] = {
        {"72,5", nullptr, CellKind::Mark, 72.5}, {" 0 ", nullptr, CellKind::Mark, 0},
        {"", nullptr, CellKind::Absent, 0},      {"  ", nullptr, CellKind::Absent, 0},
        {"gr", nullptr, CellKind::Absent, 0},    {"MZR", nullptr, CellKind::Unreadable, 0},
        {"MZR", &rules, CellKind::Absent, 0},    {"7O", nullptr, CellKind::Unreadable, 0},
    };
    for (const Case& c : cases) {
        const ComponentCell cell = ReadComponentCell(c.cell, c.rules);
        EXPECT_EQ(cell.kind, c.kind) << c.cell;
        EXPECT_EQ(cell.mark, c.mark) << c.cell;
    }
}

}  // namespace
}  // namespace delkamo
