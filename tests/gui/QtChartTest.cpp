/*
 * Drives the working chart window through QtToolkit drawing calls and checks the rendered pixels.
 * The tests cover bar placement and line width, the picture outliving hide, close and show,
 * clearing, user-scale mapping, and text position and size. The fixture sets a 10 by 7 user scale,
 * and its PixelX and PixelY helpers convert user coordinates in the same proportions, so expected
 * pixels follow the window's actual size. Ink is found through CountBluePixels, so every drawing
 * uses Blue and anything else counts as background.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>

#include "WidgetProbes.h"
#include "qt/QtToolkit.h"

namespace delkamo {
namespace {

// A chart window with the chart's user scale: (0, 0) at the upper left, (10, 7) at
// the lower right.
class QtChartTest : public testing::Test {
protected:
    void SetUp() override {
        toolkit.Show(WindowId::WorkingChart);
        toolkit.SetUserScale(WindowId::WorkingChart, 0, 0, 10, 7);
        window = FindTopLevel("delkamo_3");
        ASSERT_NE(window, nullptr);
    }

    QImage Picture() const { return Rendered(*window); }
    // Proportional mapping rounded to the nearest pixel; for a 400-pixel-wide window, x = 1.5
    // gives lround(60.0) = 60.
    int PixelX(double x) const { return static_cast<int>(std::lround(x * window->width() / 10)); }
    int PixelY(double y) const { return static_cast<int>(std::lround(y * window->height() / 7)); }

    // Draws a vertical line from the base line at user y 6 up to top; a smaller y is higher in
    // this scale.
    void DrawBar(double x, double top) {
        toolkit.DrawLine(WindowId::WorkingChart, static_cast<float>(x), 6, static_cast<float>(x),
                         static_cast<float>(top), Blue);
    }

    QtToolkit toolkit;
    QWidget* window = nullptr;
};

struct BarCase {
    double x;
    double top;
    int lineWidth;
};

// Line widths differ from bar to bar, so each count checks the width that was set just before that
// bar was drawn.
const BarCase Bars[] = {{1.5, 1, 2}, {3.5, 3.5, 1}, {5.5, 5, 3}, {8.5, 2, 2}};

TEST_F(QtChartTest, BarsAreBlueLinesOfTheLineWidthWhereTheyBelongAndNowhereElse) {
    for (const BarCase& bar : Bars) {
        toolkit.SetLineWidth(WindowId::WorkingChart, bar.lineWidth);
        DrawBar(bar.x, bar.top);
    }
    const QImage picture = Picture();
    for (const BarCase& bar : Bars) {
        SCOPED_TRACE(testing::Message() << "bar at x = " << bar.x);
        // A 9-pixel strip centred on the bar; only rows at least two pixels inside each end of the
        // bar are checked.
        const int left = PixelX(bar.x) - 4;
        for (int y = PixelY(bar.top) + 2; y <= PixelY(6) - 2; ++y) {
            ASSERT_EQ(CountBluePixels(picture, QRect(left, y, 9, 1)), bar.lineWidth) << "row " << y;
        }
        EXPECT_EQ(CountBluePixels(picture, QRect(left, 0, 9, PixelY(bar.top) - 2)), 0)
            << "blue above the bar";
    }
    // Points between the bars, each checked with a 17-pixel column over the full height.
    for (double gap : {2.5, 4.5, 7.0}) {
        SCOPED_TRACE(testing::Message() << "gap at x = " << gap);
        EXPECT_EQ(CountBluePixels(picture, QRect(PixelX(gap) - 8, 0, 17, picture.height())), 0);
    }
    EXPECT_EQ(CountBluePixels(picture, QRect(0, PixelY(6) + 3, picture.width(), picture.height())),
              0)
        << "blue below the base line";
}

TEST_F(QtChartTest, PictureSurvivesHidingClosingAndShowingAgain) {
    toolkit.SetLineWidth(WindowId::WorkingChart, 2);
    DrawBar(1.5, 1);
    const QImage before = Picture();
    ASSERT_GT(CountBluePixels(before, before.rect()), 0);

    toolkit.Hide(WindowId::WorkingChart);
    toolkit.Show(WindowId::WorkingChart);
    EXPECT_EQ(Picture(), before);

    // Closing the widget, and not only hiding it, must also leave the drawn picture in place for
    // the next Show.
    window->close();
    toolkit.Show(WindowId::WorkingChart);
    EXPECT_EQ(Picture(), before);
}

TEST_F(QtChartTest, ClearFillsThePictureWithTheWindowBackground) {
    DrawBar(1.5, 1);
    toolkit.SetCurrentPosition(WindowId::WorkingChart, 1.25, 6);
    toolkit.SetTextColour(WindowId::WorkingChart, Blue);
    toolkit.PrintText(WindowId::WorkingChart, "AA");
    toolkit.Clear(WindowId::WorkingChart);

    const QImage picture = Picture();
    const QColor background = window->palette().color(QPalette::Window);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Every pixel must match, so both the bar and the printed text have to be gone.
            ASSERT_EQ(picture.pixelColor(x, y), background) << "at " << x << ", " << y;
        }
    }
}

TEST_F(QtChartTest, UserScaleMapsItsCornersOntoTheClientArea) {
    struct ScaleCase {
        float left, top, right, bottom;
        float x, y;           // a user point
        double across, down;  // where it lies, as fractions of the client width and height
    };
    // In the second case, with left 10 and right 0, x = 2.5 lies (10 - 2.5) / 10 = 0.75 across. In
    // the third, y = -0.5 between top 1 and bottom -1 lies 1.5 / 2 = 0.75 down. In the fourth, y =
    // 20 lies (100 - 20) / 100 = 0.8 down.
    const ScaleCase scales[] = {
        {0, 0, 10, 7, 5, 3.5f, 0.5, 0.5},
        {10, 0, 0, 7, 2.5f, 1.75f, 0.75, 0.25},
        {-1, 1, 1, -1, 0.5f, -0.5f, 0.75, 0.75},
        {0, 100, 100, 0, 20, 20, 0.2, 0.8},
    };
    for (const ScaleCase& c : scales) {
        SCOPED_TRACE(testing::Message() << "scale " << c.left << ", " << c.top << " to " << c.right
                                        << ", " << c.bottom);
        toolkit.Clear(WindowId::WorkingChart);
        toolkit.SetLineWidth(WindowId::WorkingChart, 1);
        toolkit.SetUserScale(WindowId::WorkingChart, c.left, c.top, c.right, c.bottom);
        // A line from the point to the right edge of the client area.
        toolkit.DrawLine(WindowId::WorkingChart, c.x, c.y, c.right, c.y, Blue);

        const QImage picture = Picture();
        const int x = static_cast<int>(std::lround(c.across * picture.width()));
        const int y = static_cast<int>(std::lround(c.down * picture.height()));
        // A one-pixel line running right from the point fills exactly ten pixels of this 3-row
        // band, which skips the two pixels next to the point.
        EXPECT_EQ(CountBluePixels(picture, QRect(x + 2, y - 1, 10, 3)), 10);
        EXPECT_EQ(CountBluePixels(picture, QRect(0, y - 1, x - 2, 3)), 0);
        EXPECT_EQ(CountBluePixels(picture, QRect(0, 0, picture.width(), y - 2)), 0);
    }
}

TEST_F(QtChartTest, TextHasTheTopLeftCornerOfItsBoxAtTheCurrentPosition) {
    toolkit.SetFont(WindowId::WorkingChart, "Arial", 10);
    toolkit.SetTextColour(WindowId::WorkingChart, Blue);
    toolkit.SetCurrentPosition(WindowId::WorkingChart, 1.25, 6);
    toolkit.PrintText(WindowId::WorkingChart, "AA");

    const QImage picture = Picture();
    const int x = PixelX(1.25);
    const int y = PixelY(6);
    // More than 20 ink pixels in a 30-pixel-wide box whose top-left corner is the current position
    // show the text lies below and right of it.
    EXPECT_GT(CountBluePixels(picture, QRect(x, y, 30, picture.height() - y)), 20);
    EXPECT_EQ(CountBluePixels(picture, QRect(0, 0, picture.width(), y)), 0) << "ink above";
    EXPECT_EQ(CountBluePixels(picture, QRect(0, 0, x - 1, picture.height())), 0) << "ink left";
}

// Height from the first to the last row holding blue ink. With no ink it returns minus the picture
// height, which fails any positive check.
int InkHeight(const QImage& picture) {
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (CountBluePixels(picture, QRect(0, y, picture.width(), 1)) > 0) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    return bottom - top + 1;
}

TEST_F(QtChartTest, TextIsWrittenInTheFontSize) {
    toolkit.SetTextColour(WindowId::WorkingChart, Blue);
    toolkit.SetCurrentPosition(WindowId::WorkingChart, 1, 1);
    toolkit.SetFont(WindowId::WorkingChart, "Arial", 10);
    toolkit.PrintText(WindowId::WorkingChart, "AA");
    const int smallHeight = InkHeight(Picture());

    toolkit.Clear(WindowId::WorkingChart);
    toolkit.SetFont(WindowId::WorkingChart, "Arial", 20);
    // No new position is set after Clear; only the ink height is measured, not where the text
    // lands.
    toolkit.PrintText(WindowId::WorkingChart, "AA");
    const int largeHeight = InkHeight(Picture());

    EXPECT_GT(smallHeight, 4);
    // Doubling the point size must roughly double the ink height, within two pixels.
    EXPECT_NEAR(largeHeight, 2 * smallHeight, 2);
}

}  // namespace
}  // namespace delkamo
