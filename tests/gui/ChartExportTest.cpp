/*
 * Exports band charts as SVG or PNG and checks them from what the output draws. ReadSvgChart
 * parses ChartSvg output back into bars and texts. It tracks the fill that nested g elements hand
 * down, so only rectangles inside a blue group count as bars, and it sorts the bars by centre x so
 * that index band-1 is that band's bar. The tests check bar heights and count labels against the
 * head counts on the shared scale of 62, the axis steps, the PNG's size and smoothing, and how the
 * file type follows the extension.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "Failure.h"
#include "qt/ChartFile.h"
#include "qt/ExportChart.h"
#include "support/TestFolders.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::MakeCounts;
using testing::ReadFileBytes;
using testing::TempFolder;

// The proposal's largest count is 45, the accepted limits' 62: on the scale they share
// the bar of 45 stands lower than the bar of 62.
const BandCounts Proposed = MakeCounts({12, 30, 45, 40, 33, 20, 10, 8});
const BandCounts Accepted = MakeCounts({62, 25, 20, 30, 21, 18, 12, 10});
const int SharedScale = 62;

// A bar read back from the SVG: x is the centre of the rectangle, top and bottom are its y edges,
// and because SVG y grows downward, bottom minus top is the drawn height.
struct Bar {
    double x = 0;
    double top = 0;
    double bottom = 0;
};

struct SvgText {
    double x = 0;
    double y = 0;
    QString text;
};

// What an SVG chart draws: its bars (the blue rectangles, left to right) and its texts.
struct SvgChart {
    std::vector<Bar> bars;
    std::vector<SvgText> texts;

    bool HasText(const QString& text) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const SvgText& t) { return t.text == text; });
    }
};

SvgChart ReadSvgChart(const QByteArray& svg) {
    SvgChart chart;
    QXmlStreamReader xml(svg);
    // A stack of the fill in force at each open g element. The bottom entry stands for the
    // document outside any group. Each g start pushes its own fill or repeats its parent's, so
    // each g end pops exactly one entry.
    std::vector<QString> fills{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        // The end of a g is handled before the start-element filter below, which would otherwise
        // skip it.
        if (xml.isEndElement() && xml.name() == QStringLiteral("g")) fills.pop_back();
        if (!xml.isStartElement()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&a](const char* name) {
            return a.value(QString::fromLatin1(name)).toDouble();
        };
        if (xml.name() == QStringLiteral("g")) {
            fills.push_back(a.hasAttribute(QStringLiteral("fill"))
                                ? a.value(QStringLiteral("fill")).toString()
                                : fills.back());
        } else if (xml.name() == QStringLiteral("rect") &&
                   fills.back() == QStringLiteral("#0000ff")) {
            chart.bars.push_back({.x = number("x") + number("width") / 2,
                                  .top = number("y"),
                                  .bottom = number("y") + number("height")});
        } else if (xml.name() == QStringLiteral("text")) {
            const double x = number("x");
            const double y = number("y");
            // readElementText consumes the text's end element too, which is harmless because only
            // g ends change the fill stack.
            chart.texts.push_back({.x = x, .y = y, .text = xml.readElementText()});
        }
    }
    // A parse error fails the test, but the partial chart is still returned for the checks that
    // follow.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    std::sort(chart.bars.begin(), chart.bars.end(),
              [](const Bar& one, const Bar& other) { return one.x < other.x; });
    return chart;
}

TEST(ChartExportTest, BothChartsStandOnOneScaleOfHeadCountsWithEachCountAboveItsBar) {
    const SvgChart proposed = ReadSvgChart(
        ChartSvg({.counts = Proposed, .scaleCount = SharedScale, .title = "ONERILEN"}));
    const SvgChart accepted = ReadSvgChart(
        ChartSvg({.counts = Accepted, .scaleCount = SharedScale, .title = "KABUL EDILEN"}));
    ASSERT_EQ(proposed.bars.size(), 8u);
    ASSERT_EQ(accepted.bars.size(), 8u);
    // The base line and the rate come from the accepted chart's first bar, the one drawn for 62.
    // Every bar of both charts must then stand on that base and be as tall as its count times the
    // rate, within 0.01 pixel.
    const double base = accepted.bars[0].bottom;
    const double pixelsPerHead = (base - accepted.bars[0].top) / Accepted.C(1);
    // More than one pixel per head, so a chart squashed flat cannot meet the height checks.
    EXPECT_GT(pixelsPerHead, 1.0);
    for (const auto& [chart, counts] : {std::pair{&proposed, &Proposed}, {&accepted, &Accepted}}) {
        for (int band = 1; band <= BandCount; ++band) {
            SCOPED_TRACE(::testing::Message() << "band " << band);
            const Bar& bar = chart->bars[band - 1];
            EXPECT_NEAR(bar.bottom, base, 0.01);
            EXPECT_NEAR(bar.bottom - bar.top, pixelsPerHead * counts->C(band), 0.01);
            const QString count = QString::number(counts->C(band));
            EXPECT_TRUE(std::any_of(chart->texts.begin(), chart->texts.end(),
                                    [&](const SvgText& t) {
                                        // The label must sit above the bar's top, but less than 16
                                        // pixels above it, and within 12 pixels of the bar's
                                        // centre horizontally.
                                        return t.text == count && t.y < bar.top &&
                                               t.y > bar.top - 16 && std::abs(t.x - bar.x) < 12;
                                    }))
                << "no count " << count.toStdString() << " just above the bar";
        }
    }
    EXPECT_LT(proposed.bars[2].bottom - proposed.bars[2].top,
              accepted.bars[0].bottom - accepted.bars[0].top)
        << "the bar of 45 stands lower than the bar of 62";
    // The title, the axis texts and the eight band letters must each appear among the proposed
    // chart's texts.
    for (const char* text :
         {"ONERILEN", "KISI", "0", "AA", "BA", "BB", "CB", "CC", "DC", "DD", "F"}) {
        EXPECT_TRUE(proposed.HasText(QString::fromLatin1(text))) << text;
    }
}

TEST(ChartExportTest, AxisReachesTheSharedScaleInEvenSteps) {
    const SvgChart chart =
        ReadSvgChart(ChartSvg({.counts = Proposed, .scaleCount = SharedScale, .title = "X"}));
    // The axis' labels: the numbers at the left of the first bar.
    std::vector<int> steps;
    // Axis labels are told apart from count labels by position: a number more than 12 pixels left
    // of the first bar's centre.
    for (const SvgText& t : chart.texts) {
        bool number = false;
        const int value = t.text.toInt(&number);
        if (number && t.x < chart.bars.front().x - 12) steps.push_back(value);
    }
    std::sort(steps.begin(), steps.end());
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), 0);
    EXPECT_GE(steps.back(), SharedScale) << "the scale holds the other chart's 62";
    // Because steps[0] is 0, every gap must equal the first label above zero; 0, 10, …, 70 would
    // pass, 0, 10, 25 would not.
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], steps[1]);
}

TEST(ChartExportTest, PngIsTheChartAtTwiceItsPixelsWithSmoothLines) {
    const QImage png = QImage::fromData(
        ChartPng({.counts = MakeCounts({1, 7, 2, 6, 1, 5, 0, 3}), .scaleCount = 7, .title = "X"}),
        "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(ChartPixelSize(), QSize(312, 213)) << "a chart window at 96 DPI";
    // The PNG must be exactly twice the chart's pixel size in each dimension, with white at its
    // corner.
    EXPECT_EQ(png.size(), ChartPixelSize() * 2);
    EXPECT_EQ(png.pixelColor(1, 1), QColor(Qt::white));
    // Above the letters only lines are blue; smoothed, their edges blend into white.
    int blended = 0;
    // Only the top 85% is scanned, leaving out the letters. A blended pixel has blue at 255 and
    // equal red and green strictly between 0 and 255, a blue edge mixed with white; more than 100
    // are required.
    for (int y = 0; y < png.height() * 85 / 100; ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const QColor c = png.pixelColor(x, y);
            blended += static_cast<int>(c.blue() == 255 && c.red() == c.green() && c.red() > 0 &&
                                        c.red() < 255);
        }
    }
    EXPECT_GT(blended, 100) << "the outline's diagonals are jagged";
}

TEST(ChartExportTest, FileTypeFollowsTheExtension) {
    TempFolder folder;
    const ExportChart chart{.counts = Proposed, .scaleCount = SharedScale, .title = "X"};
    // The upper-case .PNG shows the extension is matched regardless of case. The .jpg must throw
    // Failure and leave no file behind.
    const std::string png = (folder.path / "chart.PNG").string();
    const std::string svg = (folder.path / "chart.svg").string();
    WriteChartFile(FileTarget(png, png, ChartFileTitle), chart);
    WriteChartFile(FileTarget(svg, svg, ChartFileTitle), chart);
    EXPECT_TRUE(ReadFileBytes(png).starts_with("\x89PNG"));
    EXPECT_NE(ReadFileBytes(svg).find("<svg"), std::string::npos);
    const std::string jpg = (folder.path / "chart.jpg").string();
    EXPECT_THROW(WriteChartFile(FileTarget(jpg, jpg, ChartFileTitle), chart), Failure);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "chart.jpg"));
}

}  // namespace
}  // namespace delkamo
