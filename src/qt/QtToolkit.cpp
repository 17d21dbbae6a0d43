#include "qt/QtToolkit.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Failure.h"
#include "display/Layout.h"
#include "qt/ChartWindow.h"
#include "qt/InputDialogWindow.h"
#include "qt/PanelWindow.h"
#include "qt/QtConversions.h"
#include "qt/TurkishTranslations.h"
#include "qt/TwipsConversion.h"
#include "qt/WindowManagerCloseRequests.h"

namespace delkamo {

namespace {

std::unique_ptr<QWidget> CreateWindow(WindowId window) {
    const QRect place = LayoutToPixels(WindowPlace(window));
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

// On a screen scaled by a fraction (150 %), Qt rounds a window's place and its size
// each to whole pixels of the screen, which may put its far edge a pixel of the screen
// beyond the unrounded one: a pixel of room at the far edges keeps it inside.
int RoundingRoom(const QScreen& screen) {
    const qreal ratio = screen.devicePixelRatio();
    return ratio == std::floor(ratio) ? 0 : 1;
}

// The place nearest to the given one at which a window frame of the given size lies
// inside the screen's available area; the place itself where it does.
QPoint InsideAvailableArea(QPoint place, QSize size) {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const QRect available = screen.availableGeometry();
    const QPoint farCorner =
        available.bottomRight() + QPoint(1, 1) - QPoint(1, 1) * RoundingRoom(screen);
    const int x = std::min(place.x(), farCorner.x() - size.width());
    const int y = std::min(place.y(), farCorner.y() - size.height());
    return {std::max(x, available.left()), std::max(y, available.top())};
}

}  // namespace

// A close event of a main window while a dialog waits for the teacher asks whether
// to end the run; the window stays. Without an open dialog the window is only hidden,
// as any closed window. (On X11 the window manager's close request for a window that
// the dialog blocks never becomes a close event: TakeCloseRequest takes it.)
class QtToolkit::CloseRequests : public QObject {
public:
    explicit CloseRequests(InputDialogWindow*& openDialog) : openDialog_(openDialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || openDialog_ == nullptr) {
            return QObject::eventFilter(watched, event);
        }
        event->ignore();
        openDialog_->AskToEndRun();
        return true;
    }

private:
    InputDialogWindow*& openDialog_;
};

QtToolkit::QtToolkit()
    : closeRequests_(std::make_unique<CloseRequests>(openDialog_)),
      windowManagerCloseRequests_(std::make_unique<WindowManagerCloseRequests>(
          [this](WId window) { return TakeCloseRequest(window); })) {
    InstallTurkishTranslations();
}

QtToolkit::~QtToolkit() = default;

std::unique_ptr<QWidget>& QtToolkit::Slot(WindowId window) {
    return windows_.at(static_cast<std::size_t>(window) - 1);
}

QWidget& QtToolkit::Window(WindowId window) {
    std::unique_ptr<QWidget>& slot = Slot(window);
    if (!slot) {
        slot = CreateWindow(window);
        slot->installEventFilter(closeRequests_.get());
    }
    return *slot;
}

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

// The question waits for the event loop: the request arrives in the middle of Qt's
// handling of the window system's events.
bool QtToolkit::TakeCloseRequest(WId window) {
    const bool mainWindow = std::any_of(
        windows_.begin(), windows_.end(),
        [window](const auto& widget) { return widget && widget->internalWinId() == window; });
    if (!mainWindow || openDialog_ == nullptr) return false;
    QMetaObject::invokeMethod(
        openDialog_, [dialog = openDialog_] { dialog->AskToEndRun(); }, Qt::QueuedConnection);
    return true;
}

// A dialog's frame is not known before it is shown; the window manager frames it as
// it frames the main windows.
QMargins QtToolkit::ShownWindowFrame() const {
    for (const std::unique_ptr<QWidget>& window : windows_) {
        if (window && window->isVisible() && window->windowHandle() != nullptr) {
            return window->windowHandle()->frameMargins();
        }
    }
    return {};
}

void QtToolkit::Show(WindowId window) {
    QWidget& widget = Window(window);
    widget.show();
    widget.raise();
}

void QtToolkit::Hide(WindowId window) {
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
    Chart(window).SetFont(ToQString(name), ScaledToLayout(points));
}

void QtToolkit::SetTextColour(WindowId window, Colour colour) {
    Chart(window).SetTextColour(ToQColor(colour));
}

void QtToolkit::SetLineWidth(WindowId window, int pixels) {
    Chart(window).SetLineWidth(ScaledToLayout(pixels));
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

void QtToolkit::SetDescription(WindowId window, std::string_view text) {
    Window(window).setAccessibleDescription(ToQString(text));
}

void QtToolkit::SetLabelText(WindowId window, int label, std::string_view text) {
    Label(window, label).setText(ToQString(text));
}

void QtToolkit::SetLabelFont(WindowId window, int label, std::string_view name, int points) {
    Label(window, label).setFont(QFont(ToQString(name), ScaledToLayout(points)));
}

void QtToolkit::SetLabelTextColour(WindowId window, int label, Colour colour) {
    QLabel& widget = Label(window, label);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    widget.setPalette(palette);
}

void QtToolkit::SetLabelBorder(WindowId window, int label, Border border) {
    QLabel& widget = Label(window, label);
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
    const QSize frameSize = dialog.sizeHint().grownBy(ShownWindowFrame());
    dialog.move(InsideAvailableArea(LayoutToPixels(leftTwips, topTwips), frameSize));
    openDialog_ = &dialog;
    const auto noDialog = qScopeGuard([this] { openDialog_ = nullptr; });
    dialog.exec();
    if (dialog.EndedByUser()) {
        throw EndedByUser{};
    }
    return dialog.Answer().toStdString();
}

}  // namespace delkamo
