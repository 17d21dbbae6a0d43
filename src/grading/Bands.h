#pragma once

#include "grading/Tables.h"

namespace delkamo {

// Counts every score in each band whose test it passes. With a table out of order the
// bands overlap, a score may be counted more than once and the counts may exceed N.
void CountGradeBands(const ScoreList& scores, const BoundaryTable& table, BandCounts& counts);

// Gives every score the letter of its band; with overlapping bands the band tested
// last in the order F, AA, DD, DC, CC, CB, BB, BA wins.
void AssignLetters(const ScoreList& scores, const BoundaryTable& table, StudentLetters& letters);

// The class grade-point average on the 4.0 scale, divided by the number of scores
// and truncated (not rounded) to two decimals.
double ClassAverage(const BandCounts& counts, int scoreCount);

// The class average the result file prints: the working one, unless it is 0 (no
// pass of the dialogue yet, or every score an F), and the initial one then.
inline double ReportedClassAverage(double initialClassAverage, double workingClassAverage) {
    return workingClassAverage != 0 ? workingClassAverage : initialClassAverage;
}

}  // namespace delkamo
