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

// What a rule set made of one class, with everything the reports show.
struct RuleOutcome {
    int studentCount = 0;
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
    std::vector<int> studentLetters;  // per student in file order, 0 for the top letter
    double classAverage = 0;  // on 4.0 with the set's coefficients, truncated to two decimals
};

}  // namespace delkamo
