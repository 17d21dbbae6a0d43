/*
 * Draws the distribution of the eight bands as bars with an outline over their tops onto a chart
 * drawing surface, and prepares the two chart windows for it. The Show functions set a window's
 * font, text colour, line width and a 10 by 7 user scale before drawing. RedrawWorkingChart only
 * clears and redraws, so it keeps the style that ShowWorkingChart gave the window.
 * DrawDistributionChart works out each bar's x and top first, then draws the outline, base line
 * and hatching from those two arrays. InterpolateOnPolyline finds where each hatch line meets the
 * outline.
 */
#include "display/Chart.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

namespace delkamo {

namespace {

// The user scale runs from 0 at the top to 7 at the bottom, so y grows downward and bars rise from
// BaseLine toward smaller y.
constexpr double ChartHeight = 7;
constexpr double BaseLine = 6;
// Each gap between neighbouring bars is split into three parts, which gives two hatch lines per
// gap.
constexpr int HatchPartsPerGap = 3;
constexpr double NoSegment = 9999;
constexpr const char* ChartFont = "Arial";
constexpr int ChartPoints = 10;
constexpr int ChartLineWidth = 2;

// Band 1 sits at x 1.5 and band 8 at x 8.5, one unit apart inside the 0 to 10 width.
double BarPosition(int band) {
    return (band - 1) + 1.5;
}

void Line(ChartDrawing& drawing, WindowId window, double x1, double y1, double x2, double y2) {
    drawing.DrawLine(window, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                     static_cast<float>(y2), Blue);
}

int LargestCount(const BandCounts& counts) {
    int largest = 0;
    for (int band = 1; band <= BandCount; ++band) {
        if (counts.C(band) > largest) largest = counts.C(band);
    }
    return largest;
}

// "AA: 1 KISI, BA: 0 KISI, ..., F: 2 KISI", the letters without their padding blanks.
std::string CountsInWords(const BandCounts& counts, const LetterTable& letters) {
    std::string words;
    for (int band = 1; band <= BandCount; ++band) {
        std::string_view letter = letters.L(band);
        // A letter made only of blanks becomes empty: find_first_not_of gives npos, which is
        // clamped to the size.
        letter.remove_prefix(std::min(letter.find_first_not_of(' '), letter.size()));
        if (band > 1) words += ", ";
        words += std::string(letter) + ": " + std::to_string(counts.C(band)) + " KISI";
    }
    return words;
}

void PrepareChartWindow(Windows& windows, WindowId window, std::string_view caption) {
    windows.Show(window);
    windows.Clear(window);
    windows.SetFont(window, ChartFont, ChartPoints);
    windows.SetCaption(window, caption);
    windows.SetLineWidth(window, ChartLineWidth);
    windows.SetTextColour(window, Blue);
    windows.SetUserScale(window, 0, 0, 10, static_cast<float>(ChartHeight));
}

}  // namespace

void ShowInitialChart(Windows& windows, const BandCounts& counts, const LetterTable& letters) {
    PrepareChartWindow(windows, WindowId::InitialChart, "BASLANGIC NOT DAGILIMI");
    DrawDistributionChart(windows, WindowId::InitialChart, counts, letters);
}

void ShowWorkingChart(Windows& windows, const BandCounts& counts, const LetterTable& letters) {
    PrepareChartWindow(windows, WindowId::WorkingChart, "BASLANGIC NOT DAGILIMI");
    DrawDistributionChart(windows, WindowId::WorkingChart, counts, letters);
}

void RedrawWorkingChart(Windows& windows, const BandCounts& counts, const LetterTable& letters) {
    windows.SetCaption(WindowId::WorkingChart, "SIZIN DEGERLERINIZ");
    windows.Clear(WindowId::WorkingChart);
    DrawDistributionChart(windows, WindowId::WorkingChart, counts, letters);
}

void DrawDistributionChart(ChartDrawing& drawing, WindowId window, const BandCounts& counts,
                           const LetterTable& letters) {
    const int largest = LargestCount(counts);
    // The tallest bar is always 5 units high and tops out at y 1. With a largest count of 10 the
    // scale is 0.5, so a count of 4 tops out at 6 - 2 = 4. The assert guards the division by the
    // largest count.
    assert(largest > 0);
    const double scale = (ChartHeight - 2) / largest;

    std::array<double, BandCount> xs{};
    std::array<double, BandCount> tops{};
    for (int band = 1; band <= BandCount; ++band) {
        // Each letter starts a quarter unit left of its bar, at the base line.
        drawing.SetCurrentPosition(window, static_cast<float>(BarPosition(band) - 0.25),
                                   static_cast<float>(BaseLine));
        drawing.PrintText(window, letters.L(band));
        xs[band - 1] = BarPosition(band);
        tops[band - 1] = BaseLine - scale * counts.C(band);
        Line(drawing, window, xs[band - 1], BaseLine, xs[band - 1], tops[band - 1]);
    }
    for (int k = 0; k + 1 < BandCount; ++k)
        Line(drawing, window, xs[k], tops[k], xs[k + 1], tops[k + 1]);
    Line(drawing, window, xs[0], BaseLine, xs[BandCount - 1], BaseLine);
    for (int k = 0; k + 1 < BandCount; ++k) {
        // With bars one unit apart, the hatch lines fall at a third and at two thirds of each gap.
        // These points lie strictly inside segment k, so the interpolation finds a segment for
        // each of them.
        const double part = (xs[k + 1] - xs[k]) / HatchPartsPerGap;
        for (int j = 1; j < HatchPartsPerGap; ++j) {
            const double x = xs[k] + j * part;
            Line(drawing, window, x, InterpolateOnPolyline(xs, tops, x), x, BaseLine);
        }
    }
    drawing.SetDescription(window, CountsInWords(counts, letters));
}

double InterpolateOnPolyline(std::span<const double> xs, std::span<const double> ys, double x) {
    double y = NoSegment;
    // Every segment is checked, and a later match overwrites an earlier one. An x at or left of
    // xs[0], or right of the last x, keeps NoSegment.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i] < x && x <= xs[i + 1]) {
            const double slope = (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]);
            y = slope * (x - xs[i]) + ys[i];
        }
    }
    return y;
}

}  // namespace delkamo
