#pragma once

#include <span>

#include "display/Windows.h"
#include "grading/Tables.h"

namespace delkamo {

// Shows delkamo_1 and draws the initial distribution.
void ShowInitialChart(Windows& windows, const BandCounts& counts, const LetterTable& letters);

// Shows delkamo_3 prepared afresh and draws the counts of the table in force.
void ShowWorkingChart(Windows& windows, const BandCounts& counts, const LetterTable& letters);

// Clears delkamo_3 under its new caption and draws the counts again, keeping its style.
void RedrawWorkingChart(Windows& windows, const BandCounts& counts, const LetterTable& letters);

// Eight bars with their letters, the outline over their tops, the base line and the
// hatch lines under the outline, onto whatever the window shows; then describes the
// counts of each letter for a screen reader. At least one count must be above 0.
void DrawDistributionChart(ChartDrawing& drawing, WindowId window, const BandCounts& counts,
                           const LetterTable& letters);

// The height of the polyline through (X(i), Y(i)) at x, each segment open at its left
// end and closed at its right end, the last holding segment winning; 9999 where no
// segment holds x.
double InterpolateOnPolyline(std::span<const double> xs, std::span<const double> ys, double x);

}  // namespace delkamo
