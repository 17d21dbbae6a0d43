#pragma once

#include "grading/Tables.h"

namespace delkamo {

struct Statistics {
    double mean = 0;
    double standardDeviation = 0;  // population deviation: divisor N
};

// The mean and the population standard deviation of a list of at least one score.
// scoreSum is the sum the reader kept; the mean is refined in the second pass so
// that a class of equal scores has exactly that score as its mean and deviation 0.
Statistics ComputeStatistics(const ScoreList& scores, double scoreSum);

struct CutStatistics {
    Statistics statistics;  // of the scores kept; meaningless when none was kept
    int leftOut = 0;        // the number of scores below the cut
};

// The mean and the population standard deviation of the scores at or above cut;
// the scores below it are left out and counted. Keeping every score gives exactly
// the figures of ComputeStatistics over the reader's sum.
CutStatistics ComputeStatisticsAtOrAbove(const ScoreList& scores, double cut);

}  // namespace delkamo
