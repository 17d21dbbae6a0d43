#pragma once

#include <optional>
#include <string>
#include <vector>

namespace delkamo {

enum class RuleTable { Absolute, Relative };

// Why the absolute table was used; none holds when the relative table was.
struct AbsoluteReasons {
    bool tooFewStudents = false;   // fewer kept than the minimum
    bool meanAtLeast = false;      // the rounded mean reached its threshold
    bool deviationAtMost = false;  // the rounded SD did not exceed its threshold
    bool zeroDeviation = false;    // the rounded SD is 0: no T score can be computed
};

struct LetterLimit {
    std::string letter;
    double points = 0;
    std::optional<double> tLimit;         // the row's lower T limit, with the relative table
    std::optional<double> absoluteLimit;  // the absolute table's lower raw limit
    // The lowest score that gets this letter or a better one: -infinity for the lowest
    // letter, none when no score does. With rawLimitExcluded the letter takes a score
    // above rawLimit (the upper limit of the statistics), not at it.
    std::optional<double> rawLimit;
    bool rawLimitExcluded = false;
    int count = 0;  // students with this letter
};

// Where a student stands towards the statistics.
enum class StudentStatus {
    Kept,          // in the statistics
    Absent,        // absent from the course: out of the statistics and of the cap's count
    LeftOutBelow,  // under the lower limit the statistics used
    LeftOutAbove,  // above the upper limit
};

// What a rule set made of one class, with everything the reports show.
struct RuleOutcome {
    int studentCount = 0;  // keptCount + leftOutBelow + leftOutAbove + absentCount
    int keptCount = 0;
    int leftOutBelow = 0;
    int leftOutAbove = 0;
    double statedLowerLimit = 0;
    double lowerLimit = 0;  // the limit used; below the stated one when the cap applied
    bool capApplied = false;
    double mean = 0;               // of the kept scores, unrounded
    double standardDeviation = 0;  // population SD of the kept scores, unrounded
    double roundedMean = 0;        // two decimals, compared with thresholds and rows
    double roundedDeviation = 0;
    RuleTable table = RuleTable::Absolute;
    AbsoluteReasons reasons;
    std::string rowName;  // the class-level row, with the relative table
    double tOffset = 0;
    std::optional<double> multiplier;  // the absolute table's score multiplier, when it has one
    long multiplierMean = 0;           // the class mean rounded to an integer it came from
    std::vector<LetterLimit> limits;   // every letter, from the top
    int flooredCount = 0;  // students whom the raw-mark floor put down to the lowest letter
    // Students whom the final exam's floor put down to the lowest letter, which the
    // other rules would have made better.
    int finalFlooredCount = 0;
    int absentCount = 0;
    // The letter absent students get: a letter of the set, or a code of its own. A
    // code of its own is in no letter's count.
    std::string absentLetter;
    bool absentCodeOfItsOwn = false;
    // Per student in file order, 0 for the top letter. An absent student with a code of
    // its own holds the lowest letter, whose points the class average takes; the code
    // is what StudentLetterText shows.
    std::vector<int> studentLetters;
    std::vector<StudentStatus> studentStatus;  // per student in file order
    std::vector<bool> finalFloored;  // per student: whether the final exam's floor lettered them
    std::vector<bool> rawFloored;    // per student: whether the raw-mark floor lettered them
    double classAverage = 0;  // on 4.0 with the set's coefficients, truncated to two decimals
};

// The letter of the student at index i (from 0, in file order) as reports show it: the
// absent letter for an absent student, the student's letter otherwise.
inline const std::string& StudentLetterText(const RuleOutcome& outcome, std::size_t i) {
    const bool absent =
        i < outcome.studentStatus.size() && outcome.studentStatus[i] == StudentStatus::Absent;
    if (absent) return outcome.absentLetter;
    return outcome.limits[outcome.studentLetters[i]].letter;
}

}  // namespace delkamo
