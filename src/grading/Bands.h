#pragma once

#include <optional>
#include <vector>

#include "grading/Tables.h"

namespace delkamo {

// Students forced to the lowest band F whatever their score (absent, or under the final
// exam's floor): element i - 1 for student i, one element per score.
using ForcedLowest = std::vector<bool>;

// Counts every score in each band whose test it passes. With a table out of order the
// bands overlap, a score may be counted more than once and the counts may exceed N.
// A forced student counts in F only.
void CountGradeBands(const ScoreList& scores, const BoundaryTable& table, BandCounts& counts,
                     const ForcedLowest* forced = nullptr);

// Gives every score the letter of its band; with overlapping bands the band tested
// last in the order F, AA, DD, DC, CC, CB, BB, BA wins. A forced student gets F.
void AssignLetters(const ScoreList& scores, const BoundaryTable& table, StudentLetters& letters,
                   const ForcedLowest* forced = nullptr);

// The number of students who got each letter, indexed like the letter table: with a
// table out of order these add up to N where CountGradeBands' counts do not.
BandCounts CountLetters(const StudentLetters& letters, int scoreCount);

// True when no letter's lowest score lies above the next letter's: B(2) <= ... <= B(8).
bool IsInOrder(const BoundaryTable& table);

// The grade points of a band on the 4.0 scale: 4 for AA down to 1 for DD, 0 for F.
double BandPoints(int band);

// The class grade-point average on the 4.0 scale, divided by the number of scores
// and truncated (not rounded) to two decimals.
double ClassAverage(const BandCounts& counts, int scoreCount);

// The class average the result file prints: the working one of the last pass of the
// dialogue, even when every score is an F there; the initial one when the proposal
// was accepted before any pass.
inline double ReportedClassAverage(double initialClassAverage,
                                   std::optional<double> workingClassAverage) {
    return workingClassAverage.value_or(initialClassAverage);
}

}  // namespace delkamo
