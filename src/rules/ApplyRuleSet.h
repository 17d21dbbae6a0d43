#pragma once

#include <vector>

#include "grading/Tables.h"
#include "rules/RuleOutcome.h"
#include "rules/RuleSet.h"

namespace delkamo {

// Applies the rule set to a class: its statistics, its table, the lower raw-score limit
// of every letter, and every student's letter through those limits. A relative table
// whose rows hold no row for the class's rounded mean is a Failure.
RuleOutcome ApplyRuleSet(const RuleSet& rules, const ScoreList& scores);

// Every student's letter (0 for the top) by the rule applied to each score on its own,
// in exact arithmetic, without the limits.
std::vector<int> LettersScoreByScore(const RuleSet& rules, const ScoreList& scores);

}  // namespace delkamo
