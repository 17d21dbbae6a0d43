/*
 * Maps each WindowId to one Qt widget, built on first use and kept in windows_. Panel ids get a
 * PanelWindow of labels, and all other ids get a ChartWindow with a drawing surface. Chart and
 * Label check the id's kind and throw std::invalid_argument on a mismatch before downcasting, and
 * every drawing or label call goes through them. Text arrives as UTF-8 string_views and is
 * converted before it reaches Qt.
 */
#include "display/qt/QtToolkit.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QWidget>
#include <stdexcept>

#include "display/Layout.h"
#include "display/qt/ChartWindow.h"
#include "display/qt/InputDialogWindow.h"
#include "display/qt/PanelWindow.h"
#include "display/qt/TwipsConversion.h"

namespace delkamo {

namespace {

// The length is passed explicitly, so a string_view that is not null-terminated converts
// correctly.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

// The window's place is converted from twips, and the widget is pinned to that size so it cannot
// be resized; window 3, for example, gets the object name delkamo_3.
std::unique_ptr<QWidget> CreateWindow(WindowId window) {
    const QRect place = TwipsToPixels(WindowPlace(window));
    std::unique_ptr<QWidget> widget;
    if (IsPanel(window)) {
        widget = std::make_unique<PanelWindow>(window, place.size());
    } else {
        widget = std::make_unique<ChartWindow>(place.size());
    }
    widget->setObjectName(QStringLiteral("delkamo_%1").arg(static_cast<int>(window)));
    widget->setWindowTitle(QString::fromLatin1(DesignCaption));
    widget->setGeometry(place);
    widget->setFixedSize(place.size());
    return widget;
}

}  // namespace

QtToolkit::QtToolkit() = default;
QtToolkit::~QtToolkit() = default;

// Ids count from 1, so id 1 uses element 0.
std::unique_ptr<QWidget>& QtToolkit::Slot(WindowId window) {
    return windows_.at(static_cast<std::size_t>(window) - 1);
}

// Any call on a window that does not exist yet creates it hidden, a caption or drawing call
// included; later calls reuse the same widget.
QWidget& QtToolkit::Window(WindowId window) {
    std::unique_ptr<QWidget>& slot = Slot(window);
    if (!slot) {
        slot = CreateWindow(window);
    }
    return *slot;
}

// The static_cast holds because CreateWindow gives every non-panel id a ChartWindow.
ChartWindow& QtToolkit::Chart(WindowId window) {
    if (IsPanel(window)) {
        throw std::invalid_argument("a panel window has no drawing surface");
    }
    return static_cast<ChartWindow&>(Window(window));
}

QLabel& QtToolkit::Label(WindowId window, int label) {
    if (!IsPanel(window)) {
        throw std::invalid_argument("a chart window has no labels");
    }
    return static_cast<PanelWindow&>(Window(window)).Label(label);
}

void QtToolkit::Show(WindowId window) {
    QWidget& widget = Window(window);
    widget.show();
    // raise brings an already visible window to the front.
    widget.raise();
}

void QtToolkit::Hide(WindowId window) {
    // Reads the slot without creating the widget, so hiding a window that was never built does
    // nothing.
    if (const std::unique_ptr<QWidget>& slot = Slot(window)) {
        slot->hide();
    }
}

void QtToolkit::SetCaption(WindowId window, std::string_view caption) {
    Window(window).setWindowTitle(ToQString(caption));
}

void QtToolkit::Clear(WindowId window) {
    Chart(window).Clear();
}

void QtToolkit::SetFont(WindowId window, std::string_view name, int points) {
    Chart(window).SetFont(ToQString(name), points);
}

void QtToolkit::SetTextColour(WindowId window, Colour colour) {
    Chart(window).SetTextColour(ToQColor(colour));
}

void QtToolkit::SetLineWidth(WindowId window, int pixels) {
    Chart(window).SetLineWidth(pixels);
}

void QtToolkit::SetUserScale(WindowId window, float left, float top, float right, float bottom) {
    Chart(window).SetUserScale(left, top, right, bottom);
}

void QtToolkit::SetCurrentPosition(WindowId window, float x, float y) {
    Chart(window).SetCurrentPosition(QPointF(x, y));
}

void QtToolkit::PrintText(WindowId window, std::string_view text) {
    Chart(window).PrintText(ToQString(text));
}

void QtToolkit::DrawLine(WindowId window, float x1, float y1, float x2, float y2, Colour colour) {
    Chart(window).DrawLine(QPointF(x1, y1), QPointF(x2, y2), ToQColor(colour));
}

void QtToolkit::SetLabelText(WindowId window, int label, std::string_view text) {
    Label(window, label).setText(ToQString(text));
}

void QtToolkit::SetLabelFont(WindowId window, int label, std::string_view name, int points) {
    Label(window, label).setFont(QFont(ToQString(name), points));
}

void QtToolkit::SetLabelTextColour(WindowId window, int label, Colour colour) {
    QLabel& widget = Label(window, label);
    // The label draws its text in the palette's WindowText colour, so the palette is copied,
    // changed and set back for the new colour to take effect.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    widget.setPalette(palette);
}

void QtToolkit::SetLabelBorder(WindowId window, int label, Border border) {
    QLabel& widget = Label(window, label);
    // Single gives a one-pixel plain box; every other Border value removes the frame.
    if (border == Border::Single) {
        widget.setFrameStyle(QFrame::Box | QFrame::Plain);
        widget.setLineWidth(1);
    } else {
        widget.setFrameStyle(QFrame::NoFrame);
    }
}

std::string QtToolkit::InputDialog(std::string_view prompt, std::string_view title,
                                   std::string_view defaultText, int leftTwips, int topTwips) {
    InputDialogWindow dialog(ToQString(prompt), ToQString(title), ToQString(defaultText));
    dialog.move(TwipsToPixels(leftTwips, topTwips));
    // exec blocks until the dialog is confirmed or cancelled; a cancel returns an empty string,
    // the same as confirming an empty field.
    dialog.exec();
    return dialog.Answer().toStdString();
}

}  // namespace delkamo
