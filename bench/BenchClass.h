#pragma once

#include "grading/Tables.h"

namespace delkamo::bench {

// A class of 999 scores, the most a score file holds, with the proposed limits and
// boundary table that start-up computes for it.
struct BenchClass {
    ScoreList scores;
    double scoreSum = 0;
    double fLimit = 0;
    double aaLimit = 0;
    BoundaryTable table;
};

// 999 scores between 0 and 100 in steps of one half, bell-shaped around 50 like an
// exam's; the same on every run.
const BenchClass& ClassOf999();

}  // namespace delkamo::bench
