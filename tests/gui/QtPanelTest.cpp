/*
 * Checks the two label panels, InitialFigures and BoundaryPanel, each with labels 1 to 13. The
 * tests cover their default text and look, their places in twips, style and text setters reaching
 * one label only, how borders and framed text render, and that long text is clipped. Labels are
 * found by panel name and number through FindLabel after the panel is shown. Rendered pictures are
 * probed with CountBluePixels, so every styled label uses Blue.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "WidgetProbes.h"
#include "qt/QtToolkit.h"

namespace delkamo {
namespace {

// The colour the tests expect Blue to give a label's text.
const QColor PureBlue(0, 0, 255);

struct PanelCase {
    WindowId window;
    const char* name;
};

const PanelCase Panels[] = {
    {WindowId::InitialFigures, "delkamo_2"},
    {WindowId::BoundaryPanel, "delkamo_4"},
};

class QtPanelTest : public testing::Test {
protected:
    // Shows the panel before looking the label up, so each test works on a visible label.
    QLabel* ShownLabel(WindowId window, const char* windowName, int label) {
        toolkit.Show(window);
        return FindLabel(windowName, label);
    }

    QImage RenderedPanel(const char* windowName) { return Rendered(*FindTopLevel(windowName)); }

    // Arial 9, blue text and a single border: the look the drawing checks depend on.
    void StyleLabel(WindowId window, int label) {
        toolkit.SetLabelFont(window, label, "Arial", 9);
        toolkit.SetLabelTextColour(window, label, Blue);
        toolkit.SetLabelBorder(window, label, Border::Single);
    }

    QtToolkit toolkit;
};

TEST_F(QtPanelTest, LabelsStartWithTheirNameAsTextInTheDefaultLook) {
    for (const PanelCase& panel : Panels) {
        for (int label = 1; label <= 13; ++label) {
            SCOPED_TRACE(testing::Message() << panel.name << " Label" << label);
            QLabel* widget = ShownLabel(panel.window, panel.name, label);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->text(), QStringLiteral("Label%1").arg(label));
            EXPECT_EQ(widget->frameShape(), QFrame::NoFrame);
            // Untouched labels must use the application's font and text colour for that widget.
            EXPECT_EQ(widget->font(), QApplication::font(widget));
            EXPECT_EQ(widget->palette().color(QPalette::WindowText),
                      QApplication::palette(widget).color(QPalette::WindowText));
            EXPECT_FALSE(widget->wordWrap());
            EXPECT_TRUE(widget->alignment() & Qt::AlignLeft);
            EXPECT_TRUE(widget->isVisible());
        }
    }
}

TEST_F(QtPanelTest, LabelsSitAtTheirPlacesInTheClientArea) {
    struct PlaceCase {
        PanelCase panel;
        int label;
        int left, top, width, height;  // twips
    };
    // Rows are 360 twips apart, e.g. label 1 at 0 and label 5 at 4 x 360 = 1440 in BoundaryPanel,
    // with a 600-twip gap before label 6. The last of the eight rows from 6 to 13 sits at 2040 + 7
    // x 360 = 4560. InitialFigures has the same spacing offset by 120 twips, and its labels 6 to
    // 13 are narrower, at 1575 twips.
    const PlaceCase places[] = {
        {Panels[0], 1, 120, 120, 4215, 255},  {Panels[0], 5, 120, 1560, 4215, 255},
        {Panels[0], 6, 120, 2160, 1575, 255}, {Panels[0], 13, 120, 4680, 1575, 255},
        {Panels[1], 1, 0, 0, 4215, 255},      {Panels[1], 5, 0, 1440, 4215, 255},
        {Panels[1], 6, 0, 2040, 4215, 255},   {Panels[1], 13, 0, 4560, 4215, 255},
    };
    for (const PlaceCase& c : places) {
        SCOPED_TRACE(testing::Message() << c.panel.name << " Label" << c.label);
        const QLabel* widget = ShownLabel(c.panel.window, c.panel.name, c.label);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(ExpectedPixelsX(c.left), ExpectedPixelsY(c.top),
                                            ExpectedPixelsX(c.width), ExpectedPixelsY(c.height)));
    }
}

TEST_F(QtPanelTest, StyleAndTextAreAppliedToTheOneLabelOnly) {
    for (const PanelCase& panel : Panels) {
        SCOPED_TRACE(panel.name);
        const QLabel* styled = ShownLabel(panel.window, panel.name, 7);
        // Label 8 shares the panel with label 7, so it shows whether the setters reach only the
        // label they name.
        const QLabel* neighbour = ShownLabel(panel.window, panel.name, 8);
        ASSERT_NE(styled, nullptr);
        ASSERT_NE(neighbour, nullptr);
        StyleLabel(panel.window, 7);
        toolkit.SetLabelText(panel.window, 7, "BA =>   1  KISI   82.000=<..<= 86.000");

        EXPECT_EQ(styled->text(), "BA =>   1  KISI   82.000=<..<= 86.000");
        EXPECT_EQ(styled->font().family(), "Arial");
        EXPECT_EQ(styled->font().pointSize(), 9);
        EXPECT_EQ(styled->palette().color(QPalette::WindowText), PureBlue);
        EXPECT_EQ(styled->frameShape(), QFrame::Box);
        EXPECT_EQ(styled->frameShadow(), QFrame::Plain);
        EXPECT_EQ(styled->lineWidth(), 1);

        EXPECT_EQ(neighbour->text(), "Label8");
        EXPECT_EQ(neighbour->frameShape(), QFrame::NoFrame);
        EXPECT_NE(neighbour->palette().color(QPalette::WindowText), PureBlue);

        // Border::None must remove a frame that was set before.
        toolkit.SetLabelBorder(panel.window, 7, Border::None);
        EXPECT_EQ(styled->frameShape(), QFrame::NoFrame);
    }
}

TEST_F(QtPanelTest, EmptyLabelShowsItsBorderOnlyWhenItHasOne) {
    struct BorderCase {
        Border border;
        bool framed;
    };
    // Both cases use label 2, so the None case also has to remove the frame left by the Single
    // case.
    for (const BorderCase c : {BorderCase{Border::Single, true}, BorderCase{Border::None, false}}) {
        SCOPED_TRACE(c.framed ? "single" : "none");
        const QLabel* widget = ShownLabel(WindowId::BoundaryPanel, "delkamo_4", 2);
        ASSERT_NE(widget, nullptr);
        StyleLabel(WindowId::BoundaryPanel, 2);
        toolkit.SetLabelBorder(WindowId::BoundaryPanel, 2, c.border);
        toolkit.SetLabelText(WindowId::BoundaryPanel, 2, "");

        const QImage picture = RenderedPanel("delkamo_4");
        const QRect place = widget->geometry();
        const QRect topEdge(place.left(), place.top(), place.width(), 1);
        const QRect bottomEdge(place.left(), place.bottom(), place.width(), 1);
        // Two pixels in from each side, past the one-pixel frame, must be blank since the text is
        // empty.
        const QRect inside = place.adjusted(2, 2, -2, -2);
        // With a frame, every pixel of the label's top and bottom rows is blue.
        const int edgePixels = c.framed ? place.width() : 0;
        EXPECT_EQ(CountBluePixels(picture, topEdge), edgePixels);
        EXPECT_EQ(CountBluePixels(picture, bottomEdge), edgePixels);
        EXPECT_EQ(CountBluePixels(picture, inside), 0);
    }
}

// The box around the blue ink of a region, or an empty rectangle.
QRect InkBox(const QImage& picture, const QRect& region) {
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            // Uniting with a null QRect yields the pixel itself, so the first hit starts the box
            // and a region without ink stays empty.
            if (CountBluePixels(picture, QRect(x, y, 1, 1)) > 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST_F(QtPanelTest, FramedTextStartsAtTheBorderAndKeepsClearOfItsLowerEdge) {
    for (const PanelCase& panel : Panels) {
        SCOPED_TRACE(panel.name);
        const QLabel* widget = ShownLabel(panel.window, panel.name, 1);
        ASSERT_NE(widget, nullptr);
        StyleLabel(panel.window, 1);
        toolkit.SetLabelText(panel.window, 1, "SINIF ORTALAMASI =  74.00  ( 2.14)");

        const QRect place = widget->geometry();
        // The area inside the one-pixel border.
        const QRect insideBorder = place.adjusted(1, 1, -1, -1);
        const QRect ink = InkBox(RenderedPanel(panel.name), insideBorder);
        ASSERT_FALSE(ink.isEmpty());
        // Ink may start at most one pixel right of the inner border and two pixels below it, and
        // must end above the inner lower edge.
        EXPECT_LE(ink.left() - insideBorder.left(), 1) << "the text is indented";
        EXPECT_LE(ink.top() - insideBorder.top(), 2) << "the text is pushed down";
        EXPECT_LT(ink.bottom(), insideBorder.bottom()) << "the text touches the lower border";
    }
}

TEST_F(QtPanelTest, LongTextIsCutAtTheLabelEdgeAndTheLabelKeepsItsSize) {
    const QLabel* widget = ShownLabel(WindowId::InitialFigures, "delkamo_2", 6);
    ASSERT_NE(widget, nullptr);
    const QRect place = widget->geometry();
    StyleLabel(WindowId::InitialFigures, 6);
    toolkit.SetLabelText(WindowId::InitialFigures, 6, std::string(200, 'W'));
    // Lets pending events run, so any resize or relayout caused by the long text happens before
    // the geometry is compared.
    QApplication::processEvents();

    EXPECT_EQ(widget->geometry(), place);
    const QImage picture = RenderedPanel("delkamo_2");
    const QRect row(0, place.top(), picture.width(), place.height());
    // Moves the strip's left edge from 0 to just right of the label.
    const QRect rightOfLabel = row.adjusted(place.right() + 1, 0, 0, 0);
    EXPECT_GT(CountBluePixels(picture, place.adjusted(1, 1, -1, -1)), 0);
    // The text reaches the label's area, but no blue appears to its right.
    EXPECT_EQ(CountBluePixels(picture, rightOfLabel), 0);
}

}  // namespace
}  // namespace delkamo
