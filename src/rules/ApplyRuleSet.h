#pragma once

#include <optional>
#include <vector>

#include "grading/Tables.h"
#include "rules/RuleOutcome.h"
#include "rules/RuleSet.h"

namespace delkamo {

// What a course knows of one student besides the raw mark.
struct StudentCourse {
    bool absent = false;              // an empty cell or an absence code in any component
    std::optional<double> finalMark;  // the final component's mark, when the course has one
};

// Applies the rule set to a class: its statistics, its table, the lower raw-score limit
// of every letter, and every student's letter through those limits. A relative table
// whose rows hold no row for the class's rounded mean is a Failure.
//
// With course facts (one per score, in file order), absent students are left out of the
// statistics and of the number the cap's share is taken of, and get the absent letter;
// a student whose final exam mark is under the final floor gets the lowest letter after
// every other rule, and stays in the statistics. The limits stay those of the raw mark.
RuleOutcome ApplyRuleSet(const RuleSet& rules, const ScoreList& scores,
                         const std::vector<StudentCourse>& course = {});

// What the class's outcome gives the students first .. first + count - 1 (from 0) of a
// class graded as one, such as a section of sections graded jointly: the class's
// statistics, table and limits, with these students' letters, statuses, head counts
// per letter, absent and floored counts, and their class average.
RuleOutcome SectionOutcome(const RuleSet& rules, const RuleOutcome& whole, int first, int count);

// Every student's letter (0 for the top) by the rule applied to each score on its own,
// in exact arithmetic, without the limits.
std::vector<int> LettersScoreByScore(const RuleSet& rules, const ScoreList& scores);

}  // namespace delkamo
