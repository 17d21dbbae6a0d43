#pragma once

#include "grading/Tables.h"

namespace delkamo {

// Fills the boundary table from the F limit and the AA limit: B(1) = 0, B(2) is the
// F limit, B(8) the AA limit, and B(3)..B(7) divide the range between them into six
// equal steps. The limits may come in any order.
void BuildBoundaryTable(double fLimit, double aaLimit, BoundaryTable& table);

struct HeadCounts {
    int fHeadCount = 0;   // scores at or below the F limit
    int aaHeadCount = 0;  // scores at or above the AA limit
};

HeadCounts CountAtLimits(const ScoreList& scores, double fLimit, double aaLimit);

}  // namespace delkamo
