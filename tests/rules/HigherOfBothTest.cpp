#include <gtest/gtest.h>

#include "RuleFixtures.h"
#include "rules/ApplyRuleSet.h"
#include "rules/ReadRuleSet.h"

namespace delkamo {
namespace {

using testing::ClassOf;
using testing::GroupLetters;

// One class-level row for every mean; the absolute table gives BB from 50.
std::string RuleFile(bool higherOfBoth) {
    return std::string(
               "name = \"iki\"\ntitle = \"IKI\"\nsource = \"IKI\"\neffective = 2025-01-01\n"
               "note = \"NOT\"\nhigher_of_both = ") +
           (higherOfBoth ? "true" : "false") +
           "\nletters = [{ letter = \"AA\", points = 4 }, { letter = \"BB\", points = 3 },"
           " { letter = \"FF\", points = 0 }]\n"
           "[statistics]\nlower_limit = 0\n"
           "[absolute]\nlimits = { AA = 80, BB = 50 }\n"
           "[relative]\nt_offset = 50\n"
           "[[relative.rows]]\nname = \"TEK\"\nlimits = { AA = 60, BB = 45 }\n";
}

// Mean 80, SD 10: the 70s have T 40, under BB's 45, but reach BB in the absolute table;
// the relative limits are 90 and 75, the absolute ones 80 and 50.
TEST(HigherOfBothTest, GivesTheBetterOfTheRelativeAndTheAbsoluteLetter) {
    for (bool higherOfBoth : {false, true}) {
        const RuleSet rules = ParseRuleSet(RuleFile(higherOfBoth), "iki.toml");
        const RuleOutcome outcome = ApplyRuleSet(rules, ClassOf({{70, 5}, {90, 5}}));
        EXPECT_EQ(outcome.table, RuleTable::Relative);
        EXPECT_EQ(GroupLetters(rules, outcome, {{70, 5}, {90, 5}}),
                  (higherOfBoth ? std::vector<std::string>{"BB", "AA"}
                                : std::vector<std::string>{"FF", "AA"}));
        EXPECT_EQ(outcome.limits[0].rawLimit, higherOfBoth ? 80 : 90);
        EXPECT_EQ(outcome.limits[1].rawLimit, higherOfBoth ? 50 : 75);
    }
}

}  // namespace
}  // namespace delkamo
