// Worked examples of ataturk-2024, computed by hand. Every class of 30 shaped as ten
// scores at a, a + 10 and a + 20 has mean a + 10 and SD sqrt(200 / 3) = 8.1650 (8.16),
// so its T scores are 37.75, 50 and 62.25.

#include <gtest/gtest.h>

#include "RuleFixtures.h"
#include "rules/ApplyRuleSet.h"
#include "rules/RuleSettings.h"

namespace delkamo {
namespace {

using testing::ClassOf;
using testing::GroupLetters;
using testing::Preset;
using Groups = std::vector<std::pair<double, int>>;

struct RowCase {
    const char* name;
    Groups groups;
    const char* rowName;
    std::vector<std::string> letters;
    int flooredCount;
};

class AtaturkRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(AtaturkRowTest, GradesByTheRowOfTheRoundedMean) {
    const RowCase& c = GetParam();
    const RuleSet rules = Preset("ataturk-2024");

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(c.groups));

    EXPECT_EQ(outcome.table, RuleTable::Relative);
    EXPECT_EQ(outcome.rowName, c.rowName);
    EXPECT_EQ(outcome.roundedDeviation, 8.16);
    EXPECT_EQ(GroupLetters(rules, outcome, c.groups), c.letters);
    EXPECT_EQ(outcome.flooredCount, c.flooredCount);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AtaturkRowTest,
    ::testing::Values(
        RowCase{
            "UstunBasari", {{62, 10}, {72, 10}, {82, 10}}, "USTUN BASARI", {"DC", "BB", "AA"}, 0},
        RowCase{"Iyi", {{50, 10}, {60, 10}, {70, 10}}, "IYI", {"DD", "CB", "BA"}, 0},
        // T 37.75 is under Zayif's irregular DD limit 40; the 45s earn CC by T 50 but lie
        // under the floor of 50.
        RowCase{
            "ZayifUnderTheFloor", {{35, 10}, {45, 10}, {55, 10}}, "ZAYIF", {"FF", "FF", "BB"}, 10}),
    [](const auto& instance) { return instance.param.name; });

// Ten students (fewer than 30): Tablo I with the multiplier of the mean 67.3, rounded to
// 67: 1 + 13 / 200 = 1.065. 48 x 1.065 = 51.12 reaches DD but lies under the floor 50.
TEST(AtaturkTest, FallsBackToTheMultipliedAbsoluteTableBelowThirtyStudents) {
    const RuleSet rules = Preset("ataturk-2024");
    const Groups groups{{30, 1}, {48, 1}, {55, 1}, {60, 1}, {65, 1},
                        {70, 1}, {75, 1}, {80, 1}, {90, 1}, {100, 1}};

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(groups));

    EXPECT_EQ(outcome.table, RuleTable::Absolute);
    EXPECT_TRUE(outcome.reasons.tooFewStudents);
    EXPECT_EQ(outcome.multiplierMean, 67);
    EXPECT_EQ(outcome.multiplier, 1.065);
    EXPECT_EQ(
        GroupLetters(rules, outcome, groups),
        (std::vector<std::string>{"FF", "FF", "DC", "CC", "CB", "BB", "BB", "BA", "AA", "AA"}));
    EXPECT_EQ(outcome.flooredCount, 1);
    // 88 / 1.065, 81 / 1.065, ...; DC (53 / 1.065 = 49.77) and DD are held at the floor.
    const std::vector<double> expected{82.6291, 76.0563, 69.4836, 62.9108, 56.3380, 50, 50};
    for (int j = 0; j < 7; ++j) EXPECT_NEAR(*outcome.limits[j].rawLimit, expected[j], 1e-4) << j;
    EXPECT_EQ(outcome.limits[5].rawLimit, 50.0);
    EXPECT_EQ(outcome.limits[6].count, 0);
}

struct AbsoluteCase {
    const char* name;
    Groups groups;
    bool byMean;
    bool byDeviation;
    double multiplier;
    std::vector<std::string> letters;
};

class AtaturkAbsoluteTest : public ::testing::TestWithParam<AbsoluteCase> {};

TEST_P(AtaturkAbsoluteTest, FallsBackToTheAbsoluteTable) {
    const AbsoluteCase& c = GetParam();
    const RuleSet rules = Preset("ataturk-2024");

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(c.groups));

    EXPECT_EQ(outcome.table, RuleTable::Absolute);
    EXPECT_FALSE(outcome.reasons.tooFewStudents);
    EXPECT_EQ(outcome.reasons.meanAtLeast, c.byMean);
    EXPECT_EQ(outcome.reasons.deviationAtMost, c.byDeviation);
    EXPECT_EQ(outcome.multiplier, c.multiplier);
    EXPECT_EQ(GroupLetters(rules, outcome, c.groups), c.letters);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, AtaturkAbsoluteTest,
    ::testing::Values(
        // Mean exactly 80, SD 10.
        AbsoluteCase{"MeanAtEighty", {{70, 15}, {90, 15}}, true, false, 1, {"CB", "AA"}},
        // Mean 72, SD exactly 8: multiplier 1.04 lifts 80 to 83.2, a BA.
        AbsoluteCase{"DeviationAtEight", {{64, 15}, {80, 15}}, false, true, 1.04, {"CC", "BA"}}),
    [](const auto& instance) { return instance.param.name; });

// 9 x 25 and 21 x 100: mean 77.5, SD 75 x sqrt(0.21) = 34.37, Ustun Basari. The relative
// AA limit is 77.5 + 0.9 x 34.37 = 108.4, so the 100s (T 56.55, a BA) get AA only as the
// maximum. The 25s sit on the exclusion limit and are kept; T 34.72 is a DC, floored.
TEST(AtaturkTest, GivesTheTopLetterToAHundred) {
    const RuleSet rules = Preset("ataturk-2024");
    const Groups groups{{25, 9}, {100, 21}};

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(groups));

    EXPECT_EQ(outcome.keptCount, 30);
    EXPECT_EQ(outcome.rowName, "USTUN BASARI");
    EXPECT_EQ(GroupLetters(rules, outcome, groups), (std::vector<std::string>{"FF", "AA"}));
    EXPECT_EQ(outcome.limits[0].rawLimit, 100.0);
    EXPECT_EQ(outcome.flooredCount, 9);
}

// 12 of 30 lie under 25, more than floor(30% x 30) = 9: the limit falls to 20, the score
// at which 5 are left out, and all five 20s are kept although only four more could go.
TEST(AtaturkTest, LowersTheExclusionLimitToTheCap) {
    RuleSet rules = Preset("ataturk-2024");
    const ScoreList scores = ClassOf({{10, 5}, {20, 5}, {24, 2}, {70, 18}});

    const RuleOutcome capped = ApplyRuleSet(rules, scores);
    EXPECT_TRUE(capped.capApplied);
    EXPECT_EQ(capped.statedLowerLimit, 25);
    EXPECT_EQ(capped.lowerLimit, 20);
    EXPECT_EQ(capped.leftOutBelow, 5);
    EXPECT_EQ(capped.keptCount, 25);

    OverrideSettings(rules, {"exclusion_limit=15"});
    const RuleOutcome uncapped = ApplyRuleSet(rules, scores);
    EXPECT_FALSE(uncapped.capApplied);
    EXPECT_EQ(uncapped.lowerLimit, 15);
    EXPECT_EQ(uncapped.leftOutBelow, 5);
}

// With the floor at 40: 26, 25 x 40 and 4 x 62 have mean 1274 / 30 = 42.4667 (42.47, Kotu)
// and SD sqrt(58484) / 30 = 8.0612 (8.06). The 40s have T 46.94: under Kotu's irregular DC
// limit 47, so DD, where the regular 46 would give DC. The 62s have T 74.23, an AA.
TEST(AtaturkTest, LetsKotusIrregularDcLimitDecideWithTheFloorAtForty) {
    RuleSet rules = Preset("ataturk-2024");
    OverrideSettings(rules, {"raw_mark_floor=40"});
    const Groups groups{{26, 1}, {40, 25}, {62, 4}};

    const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf(groups));

    EXPECT_EQ(outcome.rowName, "KOTU");
    EXPECT_EQ(outcome.roundedMean, 42.47);
    EXPECT_EQ(outcome.roundedDeviation, 8.06);
    EXPECT_EQ(GroupLetters(rules, outcome, groups), (std::vector<std::string>{"FF", "DD", "AA"}));
    EXPECT_EQ(outcome.limits[5].tLimit, 47);
    EXPECT_NEAR(*outcome.limits[5].rawLimit, 40.0483, 1e-4);  // 42.4667 - 0.3 x 8.0612
    EXPECT_EQ(outcome.limits[6].rawLimit, 40.0);              // 36.82 by T, held at the floor
    EXPECT_NEAR(*outcome.limits[0].rawLimit, 59.3951, 1e-4);  // 42.4667 + 2.1 x 8.0612
    EXPECT_EQ(outcome.classAverage, 1.36);                    // (25 x 1 + 4 x 4) / 30
}

// The mean of 62.49 and 62.5 twenty times each is 62.495, which rounds to 62.50 although
// the double nearest to it rounds to 62.49; the SD 0.005 rounds to 0.01.
TEST(AtaturkTest, RoundsTheExactMeanAndDeviationHalfAwayFromZero) {
    const RuleOutcome outcome =
        ApplyRuleSet(Preset("ataturk-2024"), ClassOf({{62.49, 20}, {62.5, 20}}));
    EXPECT_EQ(outcome.roundedMean, 62.5);
    EXPECT_EQ(outcome.roundedDeviation, 0.01);

    // Mean 62.495 again, SD 10: the row is Cok Iyi (from 62.50), not Iyi.
    const RuleOutcome spread =
        ApplyRuleSet(Preset("ataturk-2024"), ClassOf({{52.495, 20}, {72.495, 20}}));
    EXPECT_EQ(spread.rowName, "COK IYI");
}

}  // namespace
}  // namespace delkamo
