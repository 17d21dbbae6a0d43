#include "grading/Boundaries.h"

#include <cmath>

namespace delkamo {

namespace {

// fLimit + sixths/6 of the way to aaLimit, with a single rounding of the product where
// sixths times the range fits in a double. Where it does not, as the weighted mean of the
// two limits, which never lies beyond the larger of them.
double SixthsOfTheWay(double fLimit, double aaLimit, int sixths) {
    const double part = sixths * (aaLimit - fLimit);
    if (std::isfinite(part)) return fLimit + part / 6;
    return fLimit / 6 * (6 - sixths) + aaLimit / 6 * sixths;
}

}  // namespace

void BuildBoundaryTable(double fLimit, double aaLimit, BoundaryTable& table) {
    table.B(1) = 0;
    table.B(2) = fLimit;
    for (int k = 3; k <= 7; ++k) table.B(k) = SixthsOfTheWay(fLimit, aaLimit, k - 2);
    table.B(8) = aaLimit;
}

HeadCounts CountAtLimits(const ScoreList& scores, double fLimit, double aaLimit) {
    HeadCounts counts;
    for (int i = 1; i <= scores.N(); ++i) {
        if (scores.X(i) <= fLimit) ++counts.fHeadCount;
        if (scores.X(i) >= aaLimit) ++counts.aaHeadCount;
    }
    return counts;
}

}  // namespace delkamo
