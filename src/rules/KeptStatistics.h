#pragma once

#include <gmpxx.h>

#include "grading/Tables.h"
#include "rules/RuleSet.h"

namespace delkamo {

// The scores a rule set keeps in its statistics, and their exact figures.
struct KeptStatistics {
    int studentCount = 0;
    int keptCount = 0;
    int leftOutBelow = 0;
    int leftOutAbove = 0;
    double statedLowerLimit = 0;
    double lowerLimit = 0;  // the stated one, or the score value the cap lowered it to
    bool capApplied = false;
    mpq_class mean;            // of the kept scores' decimal values; 0 when none is kept
    mpq_class variance;        // population variance (divisor N); 0 when none is kept
    mpz_class meanCents;       // the mean rounded to two decimals, in hundredths
    mpz_class deviationCents;  // the standard deviation rounded likewise
};

// Keeps the scores at or above the lower limit and at or below the upper limit. With a
// cap, when more than floor(cap% x students) would be left out below, the lower limit
// falls to the highest score value below which no more than that many lie, so that
// equal scores are kept or left out together.
KeptStatistics ComputeKeptStatistics(const RuleSet& rules, const ScoreList& scores);

}  // namespace delkamo
