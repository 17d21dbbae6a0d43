/*
 * Computes the mean and population standard deviation of a score list in passes over it.
 * ComputeStatisticsAtOrAbove copies the scores at or above the cut into a new list, with their
 * sum, and reuses ComputeStatistics.
 */
#include "grading/Statistics.h"

#include <cassert>
#include <cmath>

namespace delkamo {

namespace {

double RefinedMean(const ScoreList& scores, double scoreSum) {
    const double roughMean = scoreSum / scores.N();
    double deviationSum = 0;
    // The deviations from the rough mean sum to about N times its error, so adding their average
    // corrects it.
    for (int i = 1; i <= scores.N(); ++i) deviationSum += scores.X(i) - roughMean;
    return roughMean + deviationSum / scores.N();
}

}  // namespace

Statistics ComputeStatistics(const ScoreList& scores, double scoreSum) {
    assert(scores.N() >= 1);
    Statistics result;
    result.mean = RefinedMean(scores, scoreSum);
    double squareSum = 0;
    for (int i = 1; i <= scores.N(); ++i) {
        const double deviation = scores.X(i) - result.mean;
        squareSum += deviation * deviation;
    }
    result.standardDeviation = std::sqrt(squareSum / scores.N());
    return result;
}

CutStatistics ComputeStatisticsAtOrAbove(const ScoreList& scores, double cut) {
    ScoreList kept;
    double keptSum = 0;
    for (int i = 1; i <= scores.N(); ++i) {
        if (scores.X(i) < cut) continue;
        kept.Append(scores.X(i));
        keptSum += scores.X(i);
    }
    CutStatistics result;
    result.leftOut = scores.N() - kept.N();
    // ComputeStatistics asserts at least one score; with none kept, both figures stay 0.
    if (kept.N() > 0) result.statistics = ComputeStatistics(kept, keptSum);
    return result;
}

}  // namespace delkamo
