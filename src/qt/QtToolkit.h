#pragma once

#include <QtGui/qwindowdefs.h>

#include <array>
#include <memory>

#include "run/Toolkit.h"

class QLabel;
class QMargins;
class QWidget;

namespace delkamo {

class ChartWindow;
class InputDialogWindow;
class WindowManagerCloseRequests;

// The toolkit on Qt Widgets. Each window is a top-level widget named delkamo_1 ..
// delkamo_4, created on first use with its client area at its layout place and the
// caption "Form1". Where that layout does not fit the screen's available area, the
// windows, labels, fonts, line widths and the dialog place shrink by one factor
// (LayoutScale), and a dialog is kept inside the available area. Show does not wait:
// the window appears and paints as soon as the event loop runs, at the latest in the
// next input dialog. A window closed while no dialog is open is only hidden; Show
// shows it again. Closing one while a dialog is open, or Ctrl+Q in a dialog, asks
// whether to end the run; on yes InputDialog throws EndedByUser. Installs Qt's
// Turkish texts. Needs a QApplication for its whole life.
class QtToolkit : public Toolkit {
public:
    QtToolkit();
    ~QtToolkit() override;

    void Show(WindowId window) override;
    void Hide(WindowId window) override;
    void SetCaption(WindowId window, std::string_view caption) override;

    void Clear(WindowId window) override;
    void SetFont(WindowId window, std::string_view name, int points) override;
    void SetTextColour(WindowId window, Colour colour) override;
    void SetLineWidth(WindowId window, int pixels) override;
    void SetUserScale(WindowId window, float left, float top, float right, float bottom) override;
    void SetCurrentPosition(WindowId window, float x, float y) override;
    void PrintText(WindowId window, std::string_view text) override;
    void DrawLine(WindowId window, float x1, float y1, float x2, float y2, Colour colour) override;
    // The window's accessible description.
    void SetDescription(WindowId window, std::string_view text) override;

    void SetLabelText(WindowId window, int label, std::string_view text) override;
    void SetLabelFont(WindowId window, int label, std::string_view name, int points) override;
    void SetLabelTextColour(WindowId window, int label, Colour colour) override;
    void SetLabelBorder(WindowId window, int label, Border border) override;

    std::string InputDialog(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int leftTwips, int topTwips) override;

private:
    class CloseRequests;

    std::unique_ptr<QWidget>& Slot(WindowId window);
    QWidget& Window(WindowId window);
    ChartWindow& Chart(WindowId window);
    QLabel& Label(WindowId window, int label);
    QMargins ShownWindowFrame() const;
    // A window manager's request to close the window: taken when it is a main window
    // and a dialog is open.
    bool TakeCloseRequest(WId window);

    InputDialogWindow* openDialog_ = nullptr;       // the dialog that waits for the teacher
    std::unique_ptr<CloseRequests> closeRequests_;  // watches the windows, so outlives them
    std::unique_ptr<WindowManagerCloseRequests> windowManagerCloseRequests_;
    // By window number; a ChartWindow or a PanelWindow, empty until first used.
    std::array<std::unique_ptr<QWidget>, 4> windows_;
};

}  // namespace delkamo
