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

}  // namespace delkamo
