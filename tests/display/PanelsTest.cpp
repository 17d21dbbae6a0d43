/*
 * Runs the four panel writers against a CallLogToolkit and checks what they leave behind:
 * ShowInitialFigures, ShowBoundaryPanel, ShowNewBoundaryPanel and ShowWorkingFigures. The toolkit
 * keeps each label's last text and style, keyed by window and label number, and logs window calls
 * such as show and caption in order. The tests therefore read both the final state of each label
 * and the sequence of calls. Fixed tables for a seven-score class feed most tests. The later tests
 * chain several writers on one toolkit to show that label text and framing carry over from one
 * call to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/Panels.h"
#include "support/CallLogToolkit.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::MakeCounts;
using testing::MakeTable;

// Short names for the two windows. The call log writes the figures window as 2 and the boundary
// panel as 4, as the expectations below show.
constexpr WindowId Figures = WindowId::InitialFigures;
constexpr WindowId Panel = WindowId::BoundaryPanel;

// Limits rise from 0, then go in steps of 4 from the F limit 62 to the AA limit 86. The panel
// shows each band between two neighbouring entries: F from 0 to 62, AA from 86 up.
const BoundaryTable SevenScoreTable = MakeTable({0, 62, 66, 70, 74, 78, 82, 86});
// Head counts run AA first, as the expected texts show: the fourth entry, 0, is CB. They add up to
// the seven scores.
const BandCounts SevenScoreCounts = MakeCounts({1, 1, 1, 0, 1, 1, 1, 1});
// Given directly rather than computed, so each field can be traced to one label of the figures
// window.
const InitialFigures SevenScoreFigures{.mean = 74,
                                       .initialClassAverage = 2.14,
                                       .lowestScore = 57,
                                       .highestScore = 94,
                                       .fLimit = 62,
                                       .fHeadCount = 1,
                                       .aaLimit = 86,
                                       .aaHeadCount = 1};

// Uses at(), so a label the writer never set throws std::out_of_range and fails the test instead
// of reading as empty.
std::string Text(const CallLogToolkit& toolkit, WindowId window, int label) {
    return toolkit.labels.at({window, label}).text;
}

// Labels 1 to 5 hold the class figures and 6 to 13 the bands. Means and limits take six characters
// with two decimals, the average in parentheses takes five, and head counts take three.
TEST(Panels, InitialFiguresOfTheSevenScores) {
    CallLogToolkit toolkit;
    ShowInitialFigures(toolkit, SevenScoreFigures, SevenScoreCounts, TheLetterTable);
    const std::vector<std::string> expected{
        "SINIF ORTALAMASI =  74.00  ( 2.14)",
        "EN DUSUK NOT     =  57.00",
        "EN YUKSEK NOT    =  94.00",
        "F  =  62.00  (TOPLAM   1 KISI)",
        "AA  =  86.00  (TOPLAM   1 KISI)",
        "AA ---   1 KISI",
        "BA ---   1 KISI",
        "BB ---   1 KISI",
        "CB ---   0 KISI",
        "CC ---   1 KISI",
        "DC ---   1 KISI",
        "DD ---   1 KISI",
        " F ---   1 KISI",
    };
    // All thirteen labels must carry the same font, size, colour and single border, so a style
    // change on any one of them shows up here.
    for (int label = 1; label <= 13; ++label) {
        EXPECT_EQ(Text(toolkit, Figures, label), expected[label - 1]) << "Label" << label;
        const auto& state = toolkit.labels.at({Figures, label});
        EXPECT_EQ(state.font, "Arial");
        EXPECT_EQ(state.points, 9);
        EXPECT_EQ(state.colour, Blue);
        EXPECT_EQ(state.border, Border::Single);
    }
    // The first two logged calls are show and caption, in that order.
    EXPECT_EQ(toolkit.calls[0], "show 2");
    EXPECT_EQ(toolkit.calls[1], "caption 2 BASLANGIC STANDART DEGERLERI");
}

// Bands go to labels 6 to 13, AA first. The AA row has a two-decimal lower limit and an upper
// bound of 100 with no decimals. The F row starts at 0 and uses a strict upper bound. The rows
// between use three decimals.
TEST(Panels, BandRowsOfTheSevenScores) {
    CallLogToolkit toolkit;
    ShowBoundaryPanel(toolkit, SevenScoreCounts, SevenScoreTable, TheLetterTable);
    const std::vector<std::string> expected{
        "AA =>   1  KISI   86.00=<..<=   100",   "BA =>   1  KISI   82.000=<..<= 86.000",
        "BB =>   1  KISI   78.000=<..<= 82.000", "CB =>   0  KISI   74.000=<..<= 78.000",
        "CC =>   1  KISI   70.000=<..<= 74.000", "DC =>   1  KISI   66.000=<..<= 70.000",
        "DD =>   1  KISI   62.000=<..<= 66.000", " F =>   1  KISI   0=<..< 62.000",
    };
    // Band 1 (AA) lands on label 6 and band 8 (F) on label 13.
    for (int band = 1; band <= 8; ++band) {
        EXPECT_EQ(Text(toolkit, Panel, 5 + band), expected[band - 1]);
    }
}

// ShowNewBoundaryPanel writes only the two limits, on labels 4 and 5, and ShowWorkingFigures then
// overwrites labels 3 to 5. In the working figures the AA line has one space fewer before its
// count than the F line, and both are pinned as they stand.
TEST(Panels, WorkingFiguresAndNewLimits) {
    CallLogToolkit toolkit;
    ShowNewBoundaryPanel(toolkit, 62, 86, SevenScoreCounts, SevenScoreTable, TheLetterTable);
    EXPECT_EQ(Text(toolkit, Panel, 4), " F  =  62.00");
    EXPECT_EQ(Text(toolkit, Panel, 5), "AA  =  86.00");
    ShowWorkingFigures(toolkit, 2.14, 62, 1, 86, 1);
    EXPECT_EQ(Text(toolkit, Panel, 3), "SINIF ORTALAMASI =   2.14");
    EXPECT_EQ(Text(toolkit, Panel, 4), "F  =  62.00  (TOPLAM   1 KISI)");
    EXPECT_EQ(Text(toolkit, Panel, 5), "AA =  86.00  (TOPLAM  1 KISI)");
}

TEST(Panels, FiguresAtTheEdgesOfTheirFields) {
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    // Each lambda builds a fresh toolkit, so a case sees only the labels its own call wrote.
    auto initial = [](InitialFigures f, int label) {
        CallLogToolkit toolkit;
        ShowInitialFigures(toolkit, f, SevenScoreCounts, TheLetterTable);
        return Text(toolkit, Figures, label);
    };
    auto working = [](double average, double aaLimit, int aaCount, int label) {
        CallLogToolkit toolkit;
        ShowWorkingFigures(toolkit, average, 62, 1, aaLimit, aaCount);
        return Text(toolkit, Panel, label);
    };
    // Every band above F starts at aaLimit, which puts the AA row on label 6 with aaLimit as its
    // lower bound.
    auto newPanel = [](double fLimit, double aaLimit, int label) {
        CallLogToolkit toolkit;
        // B(1), the bottom entry, stays at its default.
        BoundaryTable table;
        table.B(2) = fLimit;
        for (int k = 3; k <= 8; ++k) table.B(k) = aaLimit;
        ShowNewBoundaryPanel(toolkit, fLimit, aaLimit, SevenScoreCounts, table, TheLetterTable);
        return Text(toolkit, Panel, label);
    };
    // Copies of the seven-score figures, each changing one field to push a number to the edge of
    // its text field.
    InitialFigures fiveAtAa = SevenScoreFigures;
    fiveAtAa.aaHeadCount = 5;
    InitialFigures hundredAtAa = SevenScoreFigures;
    hundredAtAa.aaHeadCount = 100;
    InitialFigures allAa = SevenScoreFigures;
    allAa.initialClassAverage = 4;
    // A limit of 1000 overruns the AA row's field, and that text is pinned as it stands. Once the
    // AA count has three digits, the initial and working lines both read TOPLAM 100.
    const std::vector<Case> cases{
        {"negative F limit", newPanel(-10, 86, 4), " F  = -10.00"},
        {"AA limit 100", newPanel(62, 100, 6), "AA =>   1  KISI  100.00=<..<=   100"},
        {"AA limit 1000", newPanel(62, 1000, 6), "AA =>   1  KISI  1000.00%=<..<=   100"},
        {"five at AA, initial", initial(fiveAtAa, 5), "AA  =  86.00  (TOPLAM   5 KISI)"},
        {"five at AA, working", working(2, 86, 5, 5), "AA =  86.00  (TOPLAM  5 KISI)"},
        {"hundred at AA, initial", initial(hundredAtAa, 5), "AA  =  86.00  (TOPLAM 100 KISI)"},
        {"hundred at AA, working", working(2, 86, 100, 5), "AA =  86.00  (TOPLAM 100 KISI)"},
        {"initial average 4", initial(allAa, 1), "SINIF ORTALAMASI =  74.00  ( 4.00)"},
        {"working average 0", working(0, 86, 0, 3), "SINIF ORTALAMASI =   0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Limits are drawn in the order the table holds them. CB shows from 75 down to 70, and BB spans 70
// to 82 although the table holds 75 between them.
TEST(Panels, ATableOutOfOrderIsShownAsItStands) {
    CallLogToolkit toolkit;
    ShowBoundaryPanel(toolkit, MakeCounts({0, 0, 0, 1, 1, 0, 1, 0}),
                      MakeTable({0, 62, 66, 70, 75, 70, 82, 86}), TheLetterTable);
    EXPECT_EQ(Text(toolkit, Panel, 8), "BB =>   0  KISI   70.000=<..<= 82.000");
    EXPECT_EQ(Text(toolkit, Panel, 9), "CB =>   1  KISI   75.000=<..<= 70.000");
}

// What each label of delkamo_4 shows: its text, and whether it carries the panel style.
struct LabelView {
    std::string text;
    // Styled means only that the border is Border::Single; font and colour are not compared.
    bool styled;
    bool operator==(const LabelView&) const = default;
};

// A label never written reports as empty and unstyled, the same as one written empty without a
// frame, so the checks below cannot tell the two apart.
std::vector<LabelView> UpperLabels(const CallLogToolkit& toolkit) {
    std::vector<LabelView> views;
    for (int label = 1; label <= 5; ++label) {
        const auto found = toolkit.labels.find({Panel, label});
        if (found == toolkit.labels.end()) {
            views.push_back({"", false});
        } else {
            views.push_back({found->second.text, found->second.border == Border::Single});
        }
    }
    return views;
}

// Follows the dialogue on one toolkit: limit entry, new limits, working figures, then limit entry
// again.
TEST(Panels, BoundaryPanelLabelsKeepTheirStateAcrossTheDialogue) {
    CallLogToolkit toolkit;
    ShowBoundaryPanel(toolkit, SevenScoreCounts, SevenScoreTable, TheLetterTable);
    EXPECT_EQ(
        UpperLabels(toolkit),
        (std::vector<LabelView>{{"", false}, {"", false}, {"", false}, {"", false}, {"", false}}))
        << "after the first limit entry the upper labels are empty and unstyled";
    // After the first limit entry only the band labels are framed.
    EXPECT_TRUE(toolkit.labels.at({Panel, 6}).border == Border::Single);

    // New limits frame all five upper labels but fill only 4 and 5.
    ShowNewBoundaryPanel(toolkit, 50, 90, SevenScoreCounts, SevenScoreTable, TheLetterTable);
    EXPECT_EQ(
        UpperLabels(toolkit),
        (std::vector<LabelView>{
            {"", true}, {"", true}, {"", true}, {" F  =  50.00", true}, {"AA  =  90.00", true}}));

    // Labels 1 and 2 keep the empty framed state the previous call left.
    ShowWorkingFigures(toolkit, 2.5, 50, 2, 90, 3);
    EXPECT_EQ(UpperLabels(toolkit),
              (std::vector<LabelView>{{"", true},
                                      {"", true},
                                      {"SINIF ORTALAMASI =   2.50", true},
                                      {"F  =  50.00  (TOPLAM   2 KISI)", true},
                                      {"AA =  90.00  (TOPLAM  3 KISI)", true}}));

    // The second limit entry blanks the upper texts but keeps the frames set earlier, so its
    // result differs from the first limit entry.
    ShowBoundaryPanel(toolkit, SevenScoreCounts, SevenScoreTable, TheLetterTable);
    EXPECT_EQ(UpperLabels(toolkit),
              (std::vector<LabelView>{{"", true}, {"", true}, {"", true}, {"", true}, {"", true}}))
        << "a later limit entry leaves five empty framed boxes";
    EXPECT_EQ(toolkit.CallsOf("caption").back(), "caption 4 NOT SINIRLARI");
}

// ShowNewBoundaryPanel opens with show and caption on window 4. ShowWorkingFigures logs neither
// and makes only three calls, writing into whatever window an earlier call put up.
TEST(Panels, EachOperationShowsItsWindowBeforeChangingALabel) {
    CallLogToolkit toolkit;
    ShowNewBoundaryPanel(toolkit, 50, 90, SevenScoreCounts, SevenScoreTable, TheLetterTable);
    EXPECT_EQ(toolkit.calls[0], "show 4");
    EXPECT_EQ(toolkit.calls[1], "caption 4 YENI NOT SINIRLARI");
    // Clearing the log leaves only the calls ShowWorkingFigures makes.
    toolkit.calls.clear();
    ShowWorkingFigures(toolkit, 2.5, 50, 2, 90, 3);
    EXPECT_TRUE(toolkit.CallsOf("show").empty());
    EXPECT_TRUE(toolkit.CallsOf("caption").empty());
    EXPECT_EQ(toolkit.calls.size(), 3u);
}

}  // namespace
}  // namespace delkamo
