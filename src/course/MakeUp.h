#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/CourseRecord.h"
#include "rules/RuleSet.h"

namespace delkamo {

// Letters a make-up or an appeal's new final against a course record: the student's
// recorded cells with the final replaced, graded by the record's frozen mean, standard
// deviation and accepted limits. No statistic is computed again.

// The record's rule set with its recorded overridden settings; none for the program's
// own method ("classic"). Throws Failure naming shownName for a rule text that does not
// read.
std::optional<RuleSet> RecordRuleSet(const CourseRecord& record, const std::string& shownName);

// Whether two rule sets (none: the program's own method) are one: the same text and
// the same value of every setting.
bool IsSameRuleSet(const std::optional<RuleSet>& one, const std::optional<RuleSet>& other);

// The place of the final among the record's components: the one the record names as
// its final (in Turkish folding), or the only one. Throws Failure naming shownName when
// there is none.
std::size_t FinalComponentIndex(const CourseRecord& record, const std::string& shownName);

// The first letter from the top whose raw limit the mark reaches (above it, when the
// limit is excluded); the lowest letter when none does.
std::string LetterByLimits(const std::vector<RecordLimit>& limits, double rawMark);

// The T score of a raw mark by the record's unrounded mean and standard deviation;
// none when the deviation is 0.
std::optional<double> FrozenTScore(const CourseRecord& record, double tOffset, double rawMark);

// A student lettered again.
struct MakeUpLetter {
    std::vector<std::string> cells{};  // the recorded cells with the new final
    bool absent = false;               // a cell is empty or an absence code
    double rawMark = 0;                // 0 when absent
    std::optional<double> tScore{};    // none when absent, for classic, or with an SD of 0
    bool finalFloored = false;         // the new final is under the final-exam floor
    std::string letter{};
};

// Letters the student's recorded cells with the final (at finalIndex) replaced by
// newFinal, even when it is lower: the raw mark as the record rounds it, the T score,
// the letter by the accepted limits, then the final-exam floor, then absence (the rule
// set's absent letter, else the lowest letter). rules is the record's rule set (none
// for classic). Throws Failure naming shownName for a recorded cell that holds no mark,
// code or blank.
MakeUpLetter LetterMakeUp(const CourseRecord& record, const RuleSet* rules,
                          const RecordStudent& student, std::size_t finalIndex,
                          const std::string& newFinal, const std::string& shownName);

// The history's text of one student lettered again:
// "02101234 FINAL 40 -> 55, HAM 61, CB (ONCEKI DC)".
std::string MakeUpHistoryText(const CourseRecord& record, const RecordStudent& student,
                              std::size_t finalIndex, const MakeUpLetter& lettered);

}  // namespace delkamo
