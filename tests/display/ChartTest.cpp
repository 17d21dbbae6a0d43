/*
 * Checks the letter-distribution chart through a toolkit that records every call.
 * DrawDistributionChart puts the eight letters at the base line y = 6 and draws thirty blue lines.
 * Each bar rises from the base line, scaled so that the largest count reaches y = 1 in a 10 by 7
 * space. ShowInitialChart and ShowWorkingChart prepare their windows before drawing.
 * RedrawWorkingChart only recaptions, clears and draws again. A last test pins down
 * InterpolateOnPolyline, including points outside every segment and overlapping segments.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "display/Chart.h"
#include "support/CallLogToolkit.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::MakeCounts;

// The bars stand one unit apart, with AA at x = 1.5 and the F band at 8.5.
constexpr std::array<double, 8> BarXs{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5};

struct ChartCase {
    const char* name;
    BandCounts counts;
    std::array<double, 8> tops;  // the y of each bar's top, AA first
};

// The expected 30 lines: bars, outline, base line, then two hatch lines per gap
// at a third and two thirds of it, from the outline down to the base line.
std::vector<std::array<double, 4>> ExpectedLines(const std::array<double, 8>& tops) {
    // 8 bars, 7 outline segments, 1 base line and 7 * 2 hatch lines make 30 lines. For tops 1 and
    // 3.5, the first hatch line stands at x = 1.5 + 1/3 and starts from y = 1 + 2.5 / 3.
    std::vector<std::array<double, 4>> lines;
    for (int k = 0; k < 8; ++k) lines.push_back({BarXs[k], 6, BarXs[k], tops[k]});
    for (int k = 0; k < 7; ++k) lines.push_back({BarXs[k], tops[k], BarXs[k + 1], tops[k + 1]});
    lines.push_back({1.5, 6, 8.5, 6});
    for (int k = 0; k < 7; ++k) {
        for (int j = 1; j <= 2; ++j) {
            const double x = BarXs[k] + j / 3.0;
            const double y = tops[k] + (tops[k + 1] - tops[k]) * j / 3.0;
            lines.push_back({x, y, x, 6});
        }
    }
    return lines;
}

TEST(Chart, DrawsEightLettersAndThirtyBlueLinesScaledToTheLargestCount) {
    // Each top is 6 - 5 * count / largest. In "4 and 2" that gives 1 for AA, 6 - 5 * 2 / 4 = 3.5
    // for BA, and 6 for the empty bands.
    const std::vector<ChartCase> cases{
        {"one band only", MakeCounts({0, 0, 7, 0, 0, 0, 0, 0}), {6, 6, 1, 6, 6, 6, 6, 6}},
        {"all bands equal", MakeCounts({3, 3, 3, 3, 3, 3, 3, 3}), {1, 1, 1, 1, 1, 1, 1, 1}},
        {"4 and 2", MakeCounts({4, 2, 0, 0, 0, 0, 0, 0}), {1, 3.5, 6, 6, 6, 6, 6, 6}},
        {"proposal of seven", MakeCounts({1, 1, 1, 0, 1, 1, 1, 1}), {1, 1, 1, 6, 1, 1, 1, 1}},
        {"F only", MakeCounts({0, 0, 0, 0, 0, 0, 0, 1}), {6, 6, 6, 6, 6, 6, 6, 1}},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        CallLogToolkit toolkit;
        DrawDistributionChart(toolkit, WindowId::WorkingChart, c.counts, TheLetterTable);

        ASSERT_EQ(toolkit.texts.size(), 8u);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(toolkit.texts[k].text, TheLetterTable.L(k + 1));
            // Each letter sits 0.25 left of its bar, on the base line.
            EXPECT_FLOAT_EQ(toolkit.texts[k].x, static_cast<float>(BarXs[k] - 0.25));
            EXPECT_FLOAT_EQ(toolkit.texts[k].y, 6);
        }
        const auto expected = ExpectedLines(c.tops);
        ASSERT_EQ(toolkit.lines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& line = toolkit.lines[i];
            EXPECT_EQ(line.window, WindowId::WorkingChart);
            EXPECT_EQ(line.colour, Blue);
            EXPECT_NEAR(line.x1, expected[i][0], 1e-5) << "line " << i;
            EXPECT_NEAR(line.y1, expected[i][1], 1e-5) << "line " << i;
            EXPECT_NEAR(line.x2, expected[i][2], 1e-5) << "line " << i;
            EXPECT_NEAR(line.y2, expected[i][3], 1e-5) << "line " << i;
        }
    }
}

TEST(Chart, EachBarFollowsItsLetter) {
    CallLogToolkit toolkit;
    DrawDistributionChart(toolkit, WindowId::InitialChart, MakeCounts({1, 2, 3, 4, 5, 6, 7, 8}),
                          TheLetterTable);
    const std::vector<std::string> calls = toolkit.calls;
    ASSERT_GE(calls.size(), 24u);
    for (int k = 0; k < 8; ++k) {
        // Each bar's calls are a position, a print of its letter and a line, so the three calls
        // per letter repeat in band order. Window 1 is the initial chart.
        EXPECT_EQ(calls[3 * k].rfind("position 1 ", 0), 0u) << calls[3 * k];
        EXPECT_EQ(calls[3 * k + 1], "print 1 " + std::string(TheLetterTable.L(k + 1)));
        EXPECT_EQ(calls[3 * k + 2], "line 1");
    }
    EXPECT_EQ(calls[3 * 7 + 1], "print 1  F") << "F keeps its leading blank";
}

TEST(Chart, DescribesEachLetterWithItsCountOnceDrawn) {
    CallLogToolkit toolkit;
    DrawDistributionChart(toolkit, WindowId::WorkingChart, MakeCounts({0, 1, 2, 3, 4, 5, 6, 17}),
                          TheLetterTable);
    // One description call for window 3, after drawing, listing every band with its count, zeros
    // included.
    EXPECT_EQ(toolkit.CallsOf("description"),
              std::vector<std::string>{"description 3 AA: 0 KISI, BA: 1 KISI, BB: 2 KISI, CB: 3 "
                                       "KISI, CC: 4 KISI, DC: 5 KISI, DD: 6 KISI, F: 17 KISI"});
    EXPECT_EQ(toolkit.calls.back().rfind("description 3 ", 0), 0u) << "after the last line";
}

TEST(Chart, InitialChartPreparesDelkamo1) {
    CallLogToolkit toolkit;
    const BandCounts counts = MakeCounts({1, 1, 1, 0, 1, 1, 1, 1});
    ShowInitialChart(toolkit, counts, TheLetterTable);
    // The first seven calls prepare window 1 in a fixed order, and the scale call sets the 0..10
    // by 0..7 space the lines use.
    const std::vector<std::string> preparation(toolkit.calls.begin(), toolkit.calls.begin() + 7);
    EXPECT_EQ(preparation,
              (std::vector<std::string>{"show 1", "clear 1", "font 1 Arial 10",
                                        "caption 1 BASLANGIC NOT DAGILIMI", "linewidth 1 2",
                                        "textcolour 1 0,0,255", "scale 1 0 0 10 7"}));
    EXPECT_EQ(toolkit.lines.size(), 30u);
}

TEST(Chart, WorkingChartIsPreparedAtALimitEntryAndOnlyRedrawnInAPass) {
    CallLogToolkit toolkit;
    ShowWorkingChart(toolkit, MakeCounts({0, 1, 0, 0, 0, 0, 0, 0}), TheLetterTable);
    EXPECT_EQ(toolkit.calls[0], "show 3");
    EXPECT_EQ(toolkit.calls[3], "caption 3 BASLANGIC NOT DAGILIMI");

    toolkit.calls.clear();
    toolkit.lines.clear();
    // A redraw only changes the caption and clears the window. The style and scale set when the
    // chart was shown stay as they are.
    RedrawWorkingChart(toolkit, MakeCounts({0, 0, 2, 0, 0, 0, 0, 0}), TheLetterTable);
    EXPECT_EQ(toolkit.calls[0], "caption 3 SIZIN DEGERLERINIZ");
    EXPECT_EQ(toolkit.calls[1], "clear 3");
    for (const char* restyle : {"show", "font", "textcolour", "linewidth", "scale"}) {
        EXPECT_TRUE(toolkit.CallsOf(restyle).empty()) << restyle;
    }
    ASSERT_EQ(toolkit.lines.size(), 30u);
    // Only BB has a count, so its bar, the third line drawn, rises to y = 1.
    EXPECT_FLOAT_EQ(toolkit.lines[2].y2, 1) << "the BB bar is now the tallest";
}

TEST(Chart, InterpolationHoldsOnlyInsideTheSegmentsOpenOnTheLeft) {
    // A point that lies outside every segment gives 9999. Segments are open on the left, so x =
    // 1.5 at the first point gives 9999, while x = 2.5 gives 3.5 and 8.5 gives 4. x = 5.0, halfway
    // from 6 to 2, gives 4.
    const std::vector<double> xs{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5};
    const std::vector<double> ys{1, 3.5, 6, 6, 2, 6, 6, 4};
    struct Case {
        double x, y;
    };
    for (const Case& c : std::vector<Case>{
             {1.5, 9999}, {1.0, 9999}, {2.5, 3.5}, {2.0, 2.25}, {5.0, 4}, {8.5, 4}, {8.6, 9999}}) {
        EXPECT_DOUBLE_EQ(InterpolateOnPolyline(xs, ys, c.x), c.y) << c.x;
    }
    EXPECT_EQ(InterpolateOnPolyline(std::vector<double>{1.5}, std::vector<double>{1}, 1.5), 9999);
    // Where segments overlap the last one wins; a vertical segment holds nothing.
    const std::vector<double> backX{1, 3, 2, 2, 4};
    const std::vector<double> backY{0, 2, 10, 20, 40};
    // At x = 2.5 the segment 1..3 gives 1.5 and the backward segment 3..2 gives 6. The last
    // segment, 2..4, gives 20 + 20 * 0.25 = 25, and that value is returned.
    EXPECT_DOUBLE_EQ(InterpolateOnPolyline(backX, backY, 2.5), 25);
}

}  // namespace
}  // namespace delkamo
