#pragma once

#include <QColor>
#include <QRectF>

#include "display/Toolkit.h"
#include "display/qt/ChartCanvas.h"

class QPainter;

namespace delkamo {

// The toolkit's chart operations onto an area of a painter's device, for the exports:
// whichever window the chart names, it draws onto that one area. There are no windows
// here: showing, hiding, captions and labels do nothing, and a dialog is a logic error.
class ChartSurface : public Toolkit {
public:
    // The painter must stay open for the surface's whole life.
    ChartSurface(QPainter& painter, QRectF area, qreal devicePixelsPerPixel, QColor background);

    void Show(WindowId) override {}
    void Hide(WindowId) override {}
    void SetCaption(WindowId, std::string_view) override {}

    void Clear(WindowId window) override;
    void SetFont(WindowId window, std::string_view name, int points) override;
    void SetTextColour(WindowId window, Colour colour) override;
    void SetLineWidth(WindowId window, int pixels) override;
    void SetUserScale(WindowId window, float left, float top, float right, float bottom) override;
    void SetCurrentPosition(WindowId window, float x, float y) override;
    void PrintText(WindowId window, std::string_view text) override;
    void DrawLine(WindowId window, float x1, float y1, float x2, float y2, Colour colour) override;

    void SetLabelText(WindowId, int, std::string_view) override {}
    void SetLabelFont(WindowId, int, std::string_view, int) override {}
    void SetLabelTextColour(WindowId, int, Colour) override {}
    void SetLabelBorder(WindowId, int, Border) override {}

    std::string InputDialog(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int leftTwips, int topTwips) override;

private:
    QPainter& painter_;
    ChartCanvas canvas_;
    QColor background_;
};

}  // namespace delkamo
