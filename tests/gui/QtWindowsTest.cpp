/*
 * Checks how QtToolkit manages its four windows. A window is created on first Show or SetCaption,
 * at the twips client area converted to pixels, with its size fixed. All windows are destroyed
 * with the toolkit, and closing one by hand only hides it.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "WidgetProbes.h"
#include "qt/QtToolkit.h"

namespace delkamo {
namespace {

// A window with its object name and its expected client area in twips.
struct WindowCase {
    WindowId window;
    const char* name;
    int left, top, width, height;  // client area in twips
};

// At 96 logical DPI these come out as, for example, 405 twips = 27 px, 4680 = 312 and 5970 = 398.
const WindowCase Windows[] = {
    {WindowId::InitialChart, "delkamo_1", 405, 690, 4680, 3195},
    {WindowId::InitialFigures, "delkamo_2", 405, 4320, 4680, 5970},
    {WindowId::WorkingChart, "delkamo_3", 5295, 690, 4680, 3195},
    {WindowId::BoundaryPanel, "delkamo_4", 5295, 4320, 4680, 5970},
};

QRect ExpectedClientArea(const WindowCase& c) {
    return {ExpectedPixelsX(c.left), ExpectedPixelsY(c.top), ExpectedPixelsX(c.width),
            ExpectedPixelsY(c.height)};
}

TEST(QtWindowsTest, EachWindowAppearsOnFirstShowWithItsNameDesignCaptionAndFixedPlace) {
    QtToolkit toolkit;
    for (const WindowCase& c : Windows) {
        SCOPED_TRACE(c.name);
        // No window may exist before the toolkit first uses it.
        EXPECT_EQ(FindTopLevel(c.name), nullptr) << "created before its first use";
        toolkit.Show(c.window);
        QWidget* window = FindTopLevel(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Form1");
        EXPECT_EQ(window->geometry(), ExpectedClientArea(c));
        // Minimum and maximum both equal the client size, so the user cannot resize the window.
        EXPECT_EQ(window->minimumSize(), ExpectedClientArea(c).size());
        EXPECT_EQ(window->maximumSize(), ExpectedClientArea(c).size());
    }
}

// The toolkit is destroyed at the end of this inner scope, and its windows must go with it.
TEST(QtWindowsTest, ToolkitOwnsItsWindows) {
    {
        QtToolkit toolkit;
        toolkit.Show(WindowId::InitialChart);
        toolkit.Show(WindowId::BoundaryPanel);
    }
    EXPECT_EQ(FindTopLevel("delkamo_1"), nullptr);
    EXPECT_EQ(FindTopLevel("delkamo_4"), nullptr);
}

TEST(QtWindowsTest, CaptionReplacesTheDesignCaptionAlsoBeforeTheWindowIsShown) {
    QtToolkit toolkit;
    for (const WindowCase& c : Windows) {
        SCOPED_TRACE(c.name);
        // A caption set on an unused window creates that window but leaves it hidden.
        toolkit.SetCaption(c.window, "NOT SINIRLARI");
        QWidget* window = FindTopLevel(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "NOT SINIRLARI");
        EXPECT_FALSE(window->isVisible());
    }
}

TEST(QtWindowsTest, HideHidesAndHidingAnUnusedWindowCreatesNothing) {
    QtToolkit toolkit;
    // Hiding a window that was never used must not create it.
    toolkit.Hide(WindowId::WorkingChart);
    EXPECT_EQ(FindTopLevel("delkamo_3"), nullptr);

    toolkit.Show(WindowId::InitialFigures);
    toolkit.Hide(WindowId::InitialFigures);
    QWidget* window = FindTopLevel("delkamo_2");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST(QtWindowsTest, WindowClosedByHandIsOnlyHiddenAndShowsAgainInItsPlace) {
    QtToolkit toolkit;
    for (const WindowCase& c : Windows) {
        SCOPED_TRACE(c.name);
        toolkit.Show(c.window);
        // QPointer becomes null if the widget is deleted, which is how the check after close
        // detects a deletion.
        QPointer<QWidget> window = FindTopLevel(c.name);
        ASSERT_TRUE(window);
        window->close();
        ASSERT_TRUE(window) << "closing deleted the window";
        EXPECT_FALSE(window->isVisible());

        toolkit.Show(c.window);
        // Showing again must reuse the same widget and put it back in its place.
        EXPECT_EQ(FindTopLevel(c.name), window.data());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), ExpectedClientArea(c));
    }
}

}  // namespace
}  // namespace delkamo
