#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "Failure.h"
#include "WidgetProbes.h"
#include "qt/ChartFile.h"
#include "support/TestFolders.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::MakeCounts;
using testing::ReadFileBytes;
using testing::TempFolder;

const BandCounts Counts = MakeCounts({1, 3, 5, 2, 7, 4, 0, 2});

// Checks on a picture of the chart at any size that each bar rises from the base line
// to the height its count gives, the outline's stroke above it at most.
void ExpectBarsWhereTheCountsSay(const QImage& picture, const BandCounts& counts) {
    const double across = picture.width() / 10.0;
    const double down = picture.height() / 7.0;
    const int base = static_cast<int>(std::lround(6 * down));
    for (int band = 1; band <= BandCount; ++band) {
        SCOPED_TRACE(::testing::Message() << "band " << band);
        const int x = static_cast<int>(std::lround((band + 0.5) * across));
        const int top = static_cast<int>(std::lround((6 - 5.0 * counts.C(band) / 7) * down));
        const QRect column(x - 4, 0, 9, 1);
        for (int y = top + 3; y < base - 3; ++y) {
            ASSERT_GT(CountBluePixels(picture, column.translated(0, y)), 0) << "gap at row " << y;
        }
        int highestInk = 0;
        while (highestInk < base && CountBluePixels(picture, QRect(x - 1, highestInk, 3, 1)) == 0) {
            ++highestInk;
        }
        // The strokes of a sharp V meet a little above its lowest point.
        EXPECT_NEAR(highestInk, top, picture.height() / 25.0) << "the bar's top";
    }
}

TEST(ChartExportTest, PngIsTheWindowsChartAtTwiceItsPixels) {
    const QImage png = QImage::fromData(ChartPng(Counts), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(ChartPixelSize(), QSize(312, 213)) << "a chart window at 96 DPI";
    EXPECT_EQ(png.size(), ChartPixelSize() * 2);
    EXPECT_EQ(png.pixelColor(1, 1), QColor(Qt::white));
    ExpectBarsWhereTheCountsSay(png, Counts);
}

TEST(ChartExportTest, SvgHoldsTheEightLettersAsTextAndDrawsTheBars) {
    const QByteArray svg = ChartSvg(Counts, QStringLiteral("KABUL EDILEN NOT DAGILIMI"));
    for (const char* letter : {">AA<", ">BA<", ">BB<", ">CB<", ">CC<", ">DC<", ">DD<", "F<"}) {
        EXPECT_TRUE(svg.contains(letter)) << letter;
    }
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 312 213\""));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage picture(ChartPixelSize() * 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    ExpectBarsWhereTheCountsSay(picture, Counts);
}

TEST(ChartExportTest, FileTypeFollowsTheExtension) {
    TempFolder folder;
    const std::string png = (folder.path / "chart.PNG").string();
    const std::string svg = (folder.path / "chart.svg").string();
    WriteChartFile(FileTarget(png, png, ChartFileTitle), Counts, "X");
    WriteChartFile(FileTarget(svg, svg, ChartFileTitle), Counts, "X");
    EXPECT_TRUE(ReadFileBytes(png).starts_with("\x89PNG"));
    EXPECT_NE(ReadFileBytes(svg).find("<svg"), std::string::npos);
    const std::string jpg = (folder.path / "chart.jpg").string();
    EXPECT_THROW(WriteChartFile(FileTarget(jpg, jpg, ChartFileTitle), Counts, "X"), Failure);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "chart.jpg"));
}

}  // namespace
}  // namespace delkamo
