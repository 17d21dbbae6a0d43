#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/RuleOutcome.h"
#include "rules/RuleSet.h"

namespace delkamo {

// The rule set of a run and what it made of the class, as the exports report it.
struct RuleReport {
    RuleSet rules;
    RuleOutcome outcome;
    // The teacher changed the set's proposal in the dialogue: the letters follow the
    // limits accepted, not the set's.
    bool limitsChanged = false;
};

// The report's facts in words, each a label and its value: the set, its source and
// settings, the table used and why, the statistics behind it, the class-level row
// and the T formula, the scores left out, the cap and the floor, and the set's note.
std::vector<std::pair<std::string, std::string>> RuleFacts(const RuleReport& report);

// One letter's lower limits: in T (with the relative table), on the absolute table,
// and as the raw score the letter starts at; and its head count.
struct RuleLimitRow {
    std::string letter;
    std::string tLimit;
    std::string absoluteLimit;
    std::string rawLimit;
    int count = 0;
};

std::vector<RuleLimitRow> RuleLimitRows(const RuleReport& report);

}  // namespace delkamo
