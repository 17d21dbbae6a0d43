// Worked examples of bozok-2025 and btu-2025, computed by hand. The classes have whole
// means and SDs, so every T and every raw limit is exact.

#include <gtest/gtest.h>

#include <limits>

#include "RuleFixtures.h"
#include "rules/ApplyRuleSet.h"

namespace delkamo {
namespace {

using testing::ClassOf;
using testing::GroupLetters;
using testing::Preset;
using Groups = std::vector<std::pair<double, int>>;

std::vector<double> RawLimits(const RuleOutcome& outcome) {
    std::vector<double> limits;
    for (const LetterLimit& limit : outcome.limits) {
        limits.push_back(limit.rawLimit.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    return limits;
}

constexpr double Everyone = -std::numeric_limits<double>::infinity();

struct RelativeCase {
    const char* name;
    const char* preset;
    Groups groups;
    const char* rowName;
    std::vector<std::string> letters;
    std::vector<double> rawLimits;  // from the top letter; the lowest takes every score
    int leftOutBelow;
    int leftOutAbove;
    int flooredCount;
    bool topAboveUpperLimit = false;  // the top letter takes scores above its raw limit
};

class RelativeTableTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativeTableTest, GradesByTheRowAndGivesTheLowerLimits) {
    const RelativeCase& c = GetParam();
    const RuleSet rules = Preset(c.preset);

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(c.groups));

    EXPECT_EQ(outcome.table, RuleTable::Relative);
    EXPECT_EQ(outcome.rowName, c.rowName);
    EXPECT_EQ(GroupLetters(rules, outcome, c.groups), c.letters);
    EXPECT_EQ(RawLimits(outcome), c.rawLimits);
    EXPECT_EQ(outcome.leftOutBelow, c.leftOutBelow);
    EXPECT_EQ(outcome.leftOutAbove, c.leftOutAbove);
    EXPECT_EQ(outcome.flooredCount, c.flooredCount);
    EXPECT_EQ(outcome.limits[0].rawLimitExcluded, c.topAboveUpperLimit);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, RelativeTableTest,
    ::testing::Values(
        // 30 is under the lower limit 35, 90 above the upper limit 86: 16 kept, mean 60,
        // SD 10, Iyi. The 50s and 70s have T exactly 40 and 60, the CD and AB limits.
        RelativeCase{"BozokIyiWithTOnLimits",
                     "bozok-2025",
                     {{30, 2}, {50, 8}, {70, 8}, {90, 2}},
                     "IYI",
                     {"FF", "CD", "AB", "AA"},
                     {73, 70, 66, 63, 60, 56, 53, 50, 46, 43, Everyone},
                     2,
                     2,
                     0},
        // Mean 65, SD 20, Cok iyi: the AA limit by T would be 87, so AA needs a score above
        // the upper limit 86. DC (33) and DD (27) are held at the floor 35.
        RelativeCase{"BozokCokIyiAboveTheUpperLimit",
                     "bozok-2025",
                     {{45, 8}, {85, 8}, {90, 1}},
                     "COK IYI",
                     {"CD", "AB", "AA"},
                     {86, 81, 73, 67, 61, 53, 47, 41, 35, 35, Everyone},
                     0,
                     1,
                     0,
                     true},
        // Mean 41, SD 5, Kotu: T 40 is under DD's 41; T 60 reaches BC's 58.
        RelativeCase{"BozokKotu",
                     "bozok-2025",
                     {{36, 8}, {46, 8}},
                     "KOTU",
                     {"FF", "BC"},
                     {51.5, 50, 48, 46.5, 45, 43, 41.5, 40, 38, 36.5, Everyone},
                     0,
                     0,
                     0},
        // T offset 60: mean 50, SD 10, Orta; the 10 is under the lower limit 20. FD (32)
        // is held at the floor 35.
        RelativeCase{"BtuOrta",
                     "btu-2025",
                     {{10, 1}, {40, 10}, {60, 10}},
                     "ORTA",
                     {"FF", "DD", "BB"},
                     {67, 62, 57, 52, 47, 42, 37, 35, Everyone},
                     1,
                     0,
                     0},
        // Mean 40, SD 10, Kotu: the 30s have T 50, an FD, but lie under the floor 35.
        RelativeCase{"BtuKotuUnderTheFloor",
                     "btu-2025",
                     {{30, 10}, {50, 10}},
                     "KOTU",
                     {"FF", "CB"},
                     {61, 56, 51, 46, 41, 36, 35, 35, Everyone},
                     0,
                     0,
                     10}),
    [](const auto& instance) { return instance.param.name; });

TEST(BtuTest, ClosesEachRowAtItsUpperEnd) {
    const RuleSet rules = Preset("btu-2025");
    // Mean exactly 52.50: Orta (47.5, 52.5]; T 50 and 70.
    const Groups orta{{42.5, 10}, {62.5, 10}};
    const RuleOutcome atBound = ApplyRuleSet(rules, ClassOf(orta));
    EXPECT_EQ(atBound.rowName, "ORTA");
    EXPECT_EQ(GroupLetters(rules, atBound, orta), (std::vector<std::string>{"DD", "BB"}));
    // Mean 52.51: Ortanin Ustu, whose limits are two T lower.
    const Groups above{{42.51, 10}, {62.51, 10}};
    const RuleOutcome pastBound = ApplyRuleSet(rules, ClassOf(above));
    EXPECT_EQ(pastBound.rowName, "ORTANIN USTU");
    EXPECT_EQ(GroupLetters(rules, pastBound, above), (std::vector<std::string>{"DC", "BA"}));
}

struct AbsoluteCase {
    const char* name;
    const char* preset;
    Groups groups;
    AbsoluteReasons reasons;
    std::vector<std::string> letters;
};

class AbsoluteTableTest : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(AbsoluteTableTest, FallsBackToTheAbsoluteTable) {
    const AbsoluteCase& c = GetParam();
    const RuleSet rules = Preset(c.preset);

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(c.groups));

    EXPECT_EQ(outcome.table, RuleTable::Absolute);
    EXPECT_EQ(outcome.reasons.tooFewStudents, c.reasons.tooFewStudents);
    EXPECT_EQ(outcome.reasons.meanAtLeast, c.reasons.meanAtLeast);
    EXPECT_EQ(outcome.reasons.zeroDeviation, c.reasons.zeroDeviation);
    EXPECT_FALSE(outcome.multiplier);
    EXPECT_EQ(GroupLetters(rules, outcome, c.groups), c.letters);
}

INSTANTIATE_TEST_SUITE_P(Presets, AbsoluteTableTest,
                         ::testing::Values(AbsoluteCase{"BozokFifteenStudents",
                                                        "bozok-2025",
                                                        {{40, 5}, {60, 5}, {80, 5}},
                                                        {.tooFewStudents = true},
                                                        {"DC", "CB", "AB"}},
                                           AbsoluteCase{
                                               "BozokMeanAtEightySix",
                                               "bozok-2025",
                                               {{86, 16}},
                                               {.meanAtLeast = true, .zeroDeviation = true},
                                               {"AA"}},
                                           AbsoluteCase{"BtuNineteenStudents",
                                                        "btu-2025",
                                                        {{50, 10}, {80, 9}},
                                                        {.tooFewStudents = true},
                                                        {"FD", "BA"}},
                                           AbsoluteCase{"BtuMeanAtSeventy",
                                                        "btu-2025",
                                                        {{60, 10}, {80, 10}},
                                                        {.meanAtLeast = true},
                                                        {"DC", "BA"}}),
                         [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo
