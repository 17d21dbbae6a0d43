/*
 * Sorts a class's scores, finds the lower limit after any cap, and sorts each score into left out
 * below, left out above the optional upper limit, or kept. CappedLowerLimit needs the sorted list,
 * since it counts scores and picks its new limit by position. The kept scores go to ComputeFigures
 * as exact decimal fractions, and it fills in the mean, the population variance and their rounded
 * hundredths.
 */
#include "rules/KeptStatistics.h"

#include <algorithm>
#include <vector>

#include "rules/ExactDecimal.h"

namespace delkamo {

namespace {

// lower_bound gives the index of the first score not below limit, which in a sorted list is the
// number of scores strictly below it.
int CountBelow(const std::vector<double>& sorted, double limit) {
    return static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), limit) - sorted.begin());
}

// The lower limit after the cap: the stated one, or the score value at sorted index
// floor(cap% x N), below which at most that many scores lie.
double CappedLowerLimit(const RuleSet& rules, const std::vector<double>& sorted, double stated) {
    if (!rules.capPercent) return stated;
    const mpq_class allowed =
        DecimalValue(rules.Value(*rules.capPercent)) * static_cast<long>(sorted.size()) / 100;
    mpz_class most;
    // Floor division of the fraction: 10% of 25 scores is 5/2, so at most 2 may be left out.
    mpz_fdiv_q(most.get_mpz_t(), allowed.get_num_mpz_t(), allowed.get_den_mpz_t());
    if (CountBelow(sorted, stated) <= most) return stated;
    // With 2 allowed and more than 2 below the stated limit, the limit becomes sorted[2], so only
    // the two lowest scores stay below it, or fewer when they tie with it. When most equals N,
    // every count passes the check above, so the index stays below N.
    return sorted[most.get_ui()];
}

void ComputeFigures(const std::vector<mpq_class>& kept, KeptStatistics& stats) {
    // With no kept score, every figure keeps its default of zero.
    if (kept.empty()) return;
    const long n = static_cast<long>(kept.size());
    mpq_class sum;
    for (const mpq_class& x : kept) sum += x;
    stats.mean = sum / n;
    mpq_class squares;
    for (const mpq_class& x : kept) squares += (x - stats.mean) * (x - stats.mean);
    stats.variance = squares / n;
    stats.meanCents = RoundHalfAwayFromZero(stats.mean * 100);
    stats.deviationCents = RoundedSquareRoot(stats.variance * 10000);
}

}  // namespace

KeptStatistics ComputeKeptStatistics(const RuleSet& rules, const ScoreList& scores) {
    std::vector<double> sorted;
    for (int i = 1; i <= scores.N(); ++i) sorted.push_back(scores.X(i));
    std::sort(sorted.begin(), sorted.end());

    KeptStatistics stats;
    stats.studentCount = scores.N();
    stats.statedLowerLimit = rules.Value(rules.lowerLimit);
    stats.lowerLimit = CappedLowerLimit(rules, sorted, stats.statedLowerLimit);
    stats.capApplied = stats.lowerLimit != stats.statedLowerLimit;
    std::vector<mpq_class> kept;
    for (double x : sorted) {
        if (x < stats.lowerLimit) {
            ++stats.leftOutBelow;
        } else if (rules.upperLimit && x > rules.Value(*rules.upperLimit)) {
            ++stats.leftOutAbove;
        } else {
            kept.push_back(DecimalValue(x));
        }
    }
    stats.keptCount = static_cast<int>(kept.size());
    ComputeFigures(kept, stats);
    return stats;
}

}  // namespace delkamo
