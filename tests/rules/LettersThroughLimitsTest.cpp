#include <gtest/gtest.h>

#include "RuleFixtures.h"
#include "rules/ApplyRuleSet.h"
#include "rules/RuleSettings.h"

namespace delkamo {
namespace {

using testing::ClassOf;
using testing::Preset;

struct ClassCase {
    const char* name;
    const char* preset;
    std::vector<std::string> settings;
    ScoreList scores;
};

// A class of n scores spread unevenly over 30..95 in quarter points.
ScoreList SpreadClass(int n) {
    ScoreList scores;
    for (int i = 0; i < n; ++i) scores.Append(30 + (i * 37 % 66) + (i % 4) * 0.25);
    return scores;
}

class LettersThroughLimitsTest : public ::testing::TestWithParam<ClassCase> {};

// The students lettered through the lower raw limits get the letters the rule gives
// each score on its own, T scores exactly on a limit and scores on the floor included.
TEST_P(LettersThroughLimitsTest, GiveTheLettersOfTheRuleScoreByScore) {
    const ClassCase& c = GetParam();
    RuleSet rules = Preset(c.preset);
    OverrideSettings(rules, c.settings);

    const RuleOutcome outcome = ApplyRuleSet(rules, c.scores);

    EXPECT_EQ(outcome.studentLetters, LettersScoreByScore(rules, c.scores));
}

INSTANTIATE_TEST_SUITE_P(
    Classes, LettersThroughLimitsTest,
    ::testing::Values(
        // T exactly 40 and 60, on the CD and AB limits.
        ClassCase{
            "BozokTOnLimits", "bozok-2025", {}, ClassOf({{30, 2}, {50, 8}, {70, 8}, {90, 2}})},
        // T exactly 50 and 70, on the DC and BA limits of Ortanin Ustu.
        ClassCase{"BtuTOnLimits", "btu-2025", {}, ClassOf({{42.51, 10}, {62.51, 10}})},
        // The 40s sit on the floor set to 40.
        ClassCase{"AtaturkOnTheFloor",
                  "ataturk-2024",
                  {"raw_mark_floor=40"},
                  ClassOf({{26, 1}, {40, 25}, {62, 4}})},
        ClassCase{"AtaturkSpread", "ataturk-2024", {}, SpreadClass(60)},
        ClassCase{"AtaturkMultiplied", "ataturk-2024", {}, SpreadClass(20)},
        ClassCase{"BozokSpread", "bozok-2025", {}, SpreadClass(45)},
        ClassCase{"BtuSpread", "btu-2025", {}, SpreadClass(33)}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo
