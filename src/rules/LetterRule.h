#pragma once

#include <gmpxx.h>

#include <optional>
#include <vector>

#include "rules/KeptStatistics.h"
#include "rules/RuleOutcome.h"
#include "rules/RuleSet.h"

namespace delkamo {

// The table a class is graded by, and the row of a relative table.
struct TableChoice {
    RuleTable table = RuleTable::Absolute;
    AbsoluteReasons reasons;
    int row = -1;  // index into the relative rows, with the relative table
};

// Absolute when too few scores are kept, the rounded mean reaches its threshold, the
// rounded SD does not exceed its threshold or is 0; otherwise relative, with the row
// that holds the rounded mean (a Failure when none does).
TableChoice ChooseTable(const RuleSet& rules, const KeptStatistics& stats);

// The letter of one score by a rule set for one class, in exact arithmetic on the score's
// decimal value; letters are numbered from 0 for the top one.
class LetterRule {
public:
    LetterRule(const RuleSet& rules, const KeptStatistics& stats, const TableChoice& choice);

    int LetterOf(double score) const;
    // Whether the floor, not the table, gives this score the lowest letter.
    bool FlooredDown(double score) const;
    const std::optional<mpq_class>& Multiplier() const { return multiplier_; }

private:
    int TableLetter(const mpq_class& x) const;
    int RelativeLetter(const mpq_class& x) const;
    int AbsoluteLetter(const mpq_class& x) const;

    int lowest_;
    bool relative_;
    bool higherOfBoth_;
    bool topForMaximum_;
    mpq_class mean_;
    mpq_class variance_;
    std::vector<mpq_class> tSteps_;  // T limit minus the offset, per letter but the lowest
    std::vector<mpq_class> absoluteLimits_;
    std::optional<mpq_class> multiplier_;
    std::optional<mpq_class> upperLimit_;
    std::optional<mpq_class> floor_;
};

}  // namespace delkamo
