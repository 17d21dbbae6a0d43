#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "WidgetProbes.h"
#include "qt/QtToolkit.h"

namespace delkamo {
namespace {

// Aligned 2 x 2 blocks of the region whose four pixels are not all the same: none in a
// picture drawn at half the resolution and scaled up.
int MixedBlocks(const QImage& image, const QRect& region) {
    int mixed = 0;
    for (int y = region.top() & ~1; y + 1 <= region.bottom(); y += 2) {
        for (int x = region.left() & ~1; x + 1 <= region.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner) {
                ++mixed;
            }
        }
    }
    return mixed;
}

// Runs in a process of its own on a screen scaled by 2 (QT_SCALE_FACTOR=2, see
// tests/CMakeLists.txt); skipped on a screen that is not.
TEST(ScaledChartTest, ChartIsDrawnWithAPixelForEachScreenPixel) {
    QtToolkit toolkit;
    toolkit.Show(WindowId::WorkingChart);
    QWidget* window = FindTopLevel("delkamo_3");
    ASSERT_NE(window, nullptr);
    if (window->devicePixelRatioF() != 2) GTEST_SKIP() << "needs a screen scaled by 2";

    toolkit.SetUserScale(WindowId::WorkingChart, 0, 0, 10, 7);
    toolkit.SetLineWidth(WindowId::WorkingChart, 2);
    toolkit.DrawLine(WindowId::WorkingChart, 5, 1, 5, 6, Blue);
    toolkit.DrawLine(WindowId::WorkingChart, 1, 1, 4, 3, Blue);
    toolkit.SetFont(WindowId::WorkingChart, "Arial", 10);
    toolkit.SetTextColour(WindowId::WorkingChart, Blue);
    toolkit.SetCurrentPosition(WindowId::WorkingChart, 6, 5);
    toolkit.PrintText(WindowId::WorkingChart, "AA BB");

    const QImage screen = window->grab().toImage();
    ASSERT_EQ(screen.size(), window->size() * 2);
    const int barX = screen.width() / 2;
    const int barTop = screen.height() / 7;
    for (int y = barTop + 4; y < 6 * screen.height() / 7 - 4; ++y) {
        ASSERT_EQ(CountBluePixels(screen, QRect(barX - 8, y, 17, 1)), 4)
            << "the 2-pixel bar is 4 screen pixels wide, row " << y;
    }
    const QRect text(6 * screen.width() / 10, 5 * screen.height() / 7, screen.width() / 3,
                     screen.height() / 7);
    const QRect slope(screen.width() / 10, screen.height() / 7, 3 * screen.width() / 10,
                      2 * screen.height() / 7);
    EXPECT_GT(MixedBlocks(screen, text), 20) << "text drawn at half resolution";
    EXPECT_GT(MixedBlocks(screen, slope), 20) << "line drawn at half resolution";
}

}  // namespace
}  // namespace delkamo
