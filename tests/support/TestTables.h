/*
 * Builds grading tables from plain lists for tests, filling each through its 1-based accessors in
 * list order.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "grading/Tables.h"

namespace delkamo::testing {

inline ScoreList MakeScores(const std::vector<double>& values) {
    ScoreList scores;
    for (double value : values) scores.Append(value);
    return scores;
}

inline double SumOf(const ScoreList& scores) {
    double sum = 0;
    for (int i = 1; i <= scores.N(); ++i) sum += scores.X(i);
    return sum;
}

inline BoundaryTable MakeTable(std::initializer_list<double> entries) {
    BoundaryTable table;
    int k = 1;
    // MakeTable({62, 86}) sets B(1) to 62 and B(2) to 86; entries past the list keep what the
    // constructor gave them.
    for (double entry : entries) table.B(k++) = entry;
    return table;
}

inline BandCounts MakeCounts(std::initializer_list<int> values) {
    BandCounts counts;
    int band = 1;
    for (int value : values) counts.C(band++) = value;
    return counts;
}

}  // namespace delkamo::testing
