/*
 * Checks on the current screen that the four windows and the open dialog stay inside the screen's
 * available area, that no label text is cut and no framed label loses a line of its box, and that
 * a layout too big for the screen is shrunk by one common factor. FitFactor is checked on its own
 * against a table of extents and areas. The whole-run test drives RunGrading through
 * DialogAnswerer, and while the fourth dialog is open LookAtTheScreen gathers every measurement
 * into a Seen. Afterwards the test compares the Seen against the available area and against the
 * unscaled twips places converted by TodaysPlace.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTextLayout>
#include <QWidget>
#include <cmath>

#include "DialogAnswerer.h"
#include "WidgetProbes.h"
#include "qt/QtToolkit.h"
#include "qt/TwipsConversion.h"
#include "run/RunGrading.h"
#include "support/SevenScores.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CurrentDirectory;
using testing::JobFileText;
using testing::SevenScoresFile;
using testing::TempFolder;

// One case for FitFactor: the layout's extent in pixels, the screen's available area, and the
// factor expected for them.
struct FitCase {
    const char* description;
    QSize extent;
    QRect available;
    double factor;
};

// The rows compare the extent with where the area ends, its right and bottom edges, not with its
// size. That is why an area from 40 to 700 still holds a layout 686 high. When the layout does not
// fit, the factor is the tighter edge less 2 over the extent, e.g. a bottom edge at 640 gives 638
// / 686.
const FitCase Fits[] = {
    {"room to spare", {665, 686}, {0, 0, 1366, 768}, 1},
    {"exactly the available area", {665, 686}, {0, 0, 665, 686}, 1},
    {"a screen scaled to 125 %", {665, 686}, {0, 0, 1093, 614}, 612.0 / 686},
    {"too narrow only", {665, 686}, {0, 0, 500, 768}, 498.0 / 665},
    {"a panel at the bottom", {665, 686}, {0, 0, 1366, 640}, 638.0 / 686},
    {"a panel at the top ends the area lower", {665, 686}, {0, 40, 1366, 660}, 1},
};

// EXPECT_DOUBLE_EQ tolerates a few units in the last place, so a quotient computed in another
// order still matches.
TEST(LayoutFitTest, FactorIsOneWhereTheLayoutFitsAndShrinksItToTheTighterEdgeOtherwise) {
    for (const FitCase& c : Fits) {
        SCOPED_TRACE(c.description);
        EXPECT_DOUBLE_EQ(FitFactor(c.extent, c.available), c.factor);
    }
}

// Converts each of the four twips values to pixels separately, so the width is rounded on its own
// and not derived from rounded edges.
QRect TodaysPlace(const TwipsRect& place) {
    return {ExpectedPixelsX(place.left), ExpectedPixelsY(place.top), ExpectedPixelsX(place.width),
            ExpectedPixelsY(place.height)};
}

// What LookAtTheScreen records while the dialog is open. Index n - 1 of the arrays belongs to
// delkamo_n. A window that is not found leaves an empty rectangle, and with no modal dialog
// dialogFrame stays empty.
struct Seen {
    QRect available;
    std::array<QRect, 4> frames;
    std::array<QRect, 4> clientAreas;
    QRect dialogFrame;
    std::vector<QString> cutLabels;      // labels whose text is wider than the label
    std::vector<QString> coveredLabels;  // labels of delkamo_4 whose text the dialog covers
    std::vector<QString> brokenBoxes;    // framed labels with a line of their box missing
    std::vector<QString> promptLines;    // the lines of the open dialog's prompt
};

// Gives an empty string when the label's one-line text advance fits its contents width, and
// otherwise a description. A missing label also gives a non-empty text, so it is reported as cut
// too.
QString CutLabel(const char* window, int label) {
    const QLabel* widget = FindLabel(window, label);
    if (widget == nullptr) return QString("%1 has no Label%2").arg(window).arg(label);
    const int textWidth = QFontMetrics(widget->font()).horizontalAdvance(widget->text());
    return textWidth > widget->contentsRect().width()
               ? QString("%1 Label%2 \"%3\"").arg(window).arg(label).arg(widget->text())
               : QString();
}

// The screen area of the label's text.
QRect TextArea(const QLabel& label) {
    // The area starts at the contents' top left in screen coordinates and is as wide as the text,
    // so text wider than the label reaches past it.
    const QRect inside = label.contentsRect();
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(label.text());
    return {label.mapToGlobal(inside.topLeft()), QSize(textWidth, inside.height())};
}

// The rectangle in the screen's own pixels: on a scaled screen Qt rounds a window's
// place and its size each to whole pixels, so that its far edge may fall a pixel
// beyond where the unrounded one lies.
QRect InScreenPixels(const QRect& rect) {
    // Each value is rounded separately. At ratio 1.25 an x of 3 becomes 4 (3.75) and a width of
    // 665 becomes 831 (831.25), so the far edge can move by a pixel.
    const qreal ratio = QApplication::primaryScreen()->devicePixelRatio();
    return {qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
            qRound(rect.height() * ratio)};
}

// Formats a rectangle as "x,y wxh" for failure messages.
std::string Shown(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// The framed labels of the panel whose box lacks a line in the window's picture on
// the screen, each line looked at in the middle of its length, on the label's
// outermost pixels of the screen.
std::vector<QString> BrokenBoxes(const char* panel) {
    std::vector<QString> broken;
    QWidget* window = FindTopLevel(panel);
    // A missing panel is returned as a single entry, so the caller's empty-list check fails.
    if (window == nullptr) return {QString("%1 is not there").arg(panel)};
    // The grabbed image is in device pixels and carries its ratio, which converts the widget
    // geometry below.
    const QImage picture = window->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    // A line counts as missing only where its sampled pixel exactly equals the window's background
    // colour.
    const QRgb background = window->palette().color(QPalette::Window).rgb();
    for (int label = 1; label <= LabelCount; ++label) {
        const QLabel* widget = FindLabel(panel, label);
        if (widget == nullptr || widget->frameShape() != QFrame::Box) continue;
        // The label's geometry is relative to the window, and the window is the grabbed image's
        // origin, so it maps directly into the picture.
        const QRectF place = QRectF(widget->geometry());
        const int left = qRound(place.left() * ratio);
        const int top = qRound(place.top() * ratio);
        // The far edges are rounded from left + width and then stepped back to the last covered
        // pixel. For example, left 10 and width 100 at ratio 1.25 give left qRound(12.5) = 13 and
        // right qRound(137.5) - 1 = 137.
        const int right = qRound((place.left() + place.width()) * ratio) - 1;
        const int bottom = qRound((place.top() + place.height()) * ratio) - 1;
        // The left and right lines are sampled at the vertical middle, and the top and bottom
        // lines at the horizontal middle.
        const int middleX = (left + right) / 2;
        const int middleY = (top + bottom) / 2;
        const struct {
            const char* name;
            QPoint pixel;
        } lines[] = {{"left", {left, middleY}},
                     {"right", {right, middleY}},
                     {"top", {middleX, top}},
                     {"bottom", {middleX, bottom}}};
        for (const auto& line : lines) {
            if (picture.pixel(line.pixel) == background) {
                broken.push_back(QString("%1 Label%2 %3").arg(panel).arg(label).arg(line.name));
            }
        }
    }
    return broken;
}

// The lines of a word-wrapped label's text, broken as the label breaks them.
std::vector<QString> ShownLines(const QLabel& label) {
    // Lays the text out again with word wrap at the label's contents width. Each slice keeps any
    // trailing space, and the caller relies on that to tell a break between words from one inside
    // a word.
    const QString text = label.text();
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<QString> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A QTextLine gets its length only once its width is set, so this must come before
        // textStart and textLength are read.
        line.setLineWidth(label.contentsRect().width());
        lines.push_back(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

// Runs from inside a dialog callback, so it sees the windows exactly as they are while that dialog
// is open.
Seen LookAtTheScreen() {
    Seen seen;
    seen.available = QApplication::primaryScreen()->availableGeometry();
    // Missing windows are skipped, which leaves their rectangles empty so the containment checks
    // fail for them.
    for (int n = 1; n <= 4; ++n) {
        const QWidget* window = FindTopLevel(QString("delkamo_%1").arg(n));
        if (window == nullptr) continue;
        seen.frames[n - 1] = window->frameGeometry();
        seen.clientAreas[n - 1] = window->geometry();
    }
    // The dialog counts only if it is the active modal widget. Its prompt is the child label named
    // "prompt".
    if (const QWidget* dialog = QApplication::activeModalWidget()) {
        seen.dialogFrame = dialog->frameGeometry();
        if (const auto* prompt = dialog->findChild<QLabel*>(QStringLiteral("prompt"))) {
            seen.promptLines = ShownLines(*prompt);
        }
    }
    // Checks only the labels of delkamo_4. With no dialog, dialogFrame is an empty rectangle,
    // which intersects nothing.
    for (int label = 1; label <= LabelCount; ++label) {
        const QLabel* widget = FindLabel("delkamo_4", label);
        if (widget != nullptr && TextArea(*widget).intersects(seen.dialogFrame)) {
            seen.coveredLabels.push_back(widget->text());
        }
    }
    // Looks for broken boxes and cut labels only in delkamo_2 and delkamo_4.
    for (const char* panel : {"delkamo_2", "delkamo_4"}) {
        const std::vector<QString> broken = BrokenBoxes(panel);
        seen.brokenBoxes.insert(seen.brokenBoxes.end(), broken.begin(), broken.end());
        for (int label = 1; label <= LabelCount; ++label) {
            const QString cut = CutLabel(panel, label);
            if (!cut.isEmpty()) seen.cutLabels.push_back(cut);
        }
    }
    return seen;
}

// The whole run on whatever screen and scaling the test runs with: ctest runs it on
// the laptop screen of 1366x768 at 100, 125, 150 and 200 %, and above a taskbar of 40
// pixels at 125 and 150 %. Looks at the windows
// while the change question is open, when all four are shown with their texts.
TEST(QtSmallScreenTest, EveryWindowAndTheDialogLieInsideTheAvailableAreaInTheirProportions) {
    // Builds a temporary folder with the job file and the seven scores and makes it the current
    // directory for the run.
    TempFolder folder;
    CurrentDirectory inFolder(folder.path);
    folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
    folder.Write("NOTLAR.TXT", SevenScoresFile);
    QtToolkit toolkit;
    Seen seen;
    // Six scripted dialogs. The fourth entry's callback takes the snapshot while that dialog is
    // still open, before it is answered.
    DialogAnswerer answerer({
        {KeepDefault, Finish::Enter},
        {"50", Finish::Enter},
        {"90", Finish::Enter},
        {KeepDefault, Finish::Enter, [&] { seen = LookAtTheScreen(); }},
        {"E", Finish::Enter},
        {KeepDefault, Finish::Enter},
    });
    // Returns when the whole run, with all six dialogs, is over.
    RunGrading(toolkit);

    // Every failure below carries the available size and the device pixel ratio, so a run can be
    // matched to its screen setting.
    SCOPED_TRACE(::testing::Message()
                 << "available area " << seen.available.width() << "x" << seen.available.height()
                 << ", device pixel ratio " << QApplication::primaryScreen()->devicePixelRatio());
    // True only if all four unscaled places lie within the available area. The enum's value serves
    // as the window number n.
    bool todaysLayoutFits = true;
    for (const WindowId window : {WindowId::InitialChart, WindowId::InitialFigures,
                                  WindowId::WorkingChart, WindowId::BoundaryPanel}) {
        const int n = static_cast<int>(window);
        todaysLayoutFits =
            todaysLayoutFits && seen.available.contains(TodaysPlace(WindowPlace(window)));
        EXPECT_TRUE(seen.available.contains(seen.frames[n - 1])) << "delkamo_" << n;
    }
    // Checks again in device pixels, where separate rounding of place and size can push a far edge
    // one pixel beyond the area.
    for (const QRect& frame : seen.frames) {
        EXPECT_TRUE(InScreenPixels(seen.available).contains(InScreenPixels(frame)))
            << "in the screen's pixels: " << Shown(InScreenPixels(frame)) << " in "
            << Shown(InScreenPixels(seen.available));
    }
    EXPECT_TRUE(InScreenPixels(seen.available).contains(InScreenPixels(seen.dialogFrame)))
        << "the dialog in the screen's pixels: " << Shown(InScreenPixels(seen.dialogFrame))
        << " in " << Shown(InScreenPixels(seen.available));
    // Ensures the snapshot really found an open modal dialog.
    EXPECT_FALSE(seen.dialogFrame.isEmpty());
    EXPECT_TRUE(seen.available.contains(seen.dialogFrame))
        << "the dialog at " << seen.dialogFrame.x() << ", " << seen.dialogFrame.y() << " size "
        << seen.dialogFrame.width() << "x" << seen.dialogFrame.height();
    EXPECT_EQ(seen.cutLabels, std::vector<QString>{}) << "labels whose text is cut";
    EXPECT_EQ(seen.brokenBoxes, std::vector<QString>{}) << "boxes with a line missing";
    // Stops the test if no prompt lines were seen, so the loop below always has lines to check.
    ASSERT_FALSE(seen.promptLines.empty());
    // Every line except the last must end in a space, which means the wrap fell between words.
    for (std::size_t line = 0; line + 1 < seen.promptLines.size(); ++line) {
        EXPECT_TRUE(seen.promptLines[line].endsWith(' '))
            << "the prompt breaks inside a word after \"" << seen.promptLines[line].toStdString()
            << "\"";
    }
    EXPECT_EQ(seen.coveredLabels, std::vector<QString>{})
        << "labels of the boundary panel under the dialog";

    // One factor for all: the lower right panel's height says which.
    const QRect todaysPanel = TodaysPlace(WindowPlace(WindowId::BoundaryPanel));
    // The factor is taken from delkamo_4's height. For example, a panel of 5970 twips at 96
    // logical DPI is 398 pixels, so an observed height of 355 gives about 0.892.
    const double factor = double(seen.clientAreas[3].height()) / todaysPanel.height();
    // The factor must be exactly 1 if and only if the unscaled layout fits.
    EXPECT_EQ(factor == 1, todaysLayoutFits);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(::testing::Message() << "delkamo_" << n);
        const QRect today = TodaysPlace(WindowPlaces[n - 1]);
        const QRect place = seen.clientAreas[n - 1];
        // A fitting layout must keep its exact unscaled places.
        if (todaysLayoutFits) {
            EXPECT_EQ(place, today);
            continue;
        }
        // A shrunk layout must have each value within one pixel of the unscaled value times the
        // factor, which allows for rounding.
        EXPECT_NEAR(place.left(), today.left() * factor, 1);
        EXPECT_NEAR(place.top(), today.top() * factor, 1);
        EXPECT_NEAR(place.width(), today.width() * factor, 1);
        EXPECT_NEAR(place.height(), today.height() * factor, 1);
    }
}

}  // namespace
}  // namespace delkamo
