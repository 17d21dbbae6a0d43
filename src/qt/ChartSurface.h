#pragma once

#include <QColor>
#include <QRectF>

#include "display/ChartDrawing.h"
#include "qt/ChartCanvas.h"

class QPainter;

namespace delkamo {

// A chart drawn onto an area of a painter's device, for the exports: whichever window
// the chart names, it draws onto that one area.
class ChartSurface : public ChartDrawing {
public:
    // The painter must stay open for the surface's whole life.
    ChartSurface(QPainter& painter, QRectF area, qreal devicePixelsPerPixel, QColor background);

    void Clear(WindowId window) override;
    void SetFont(WindowId window, std::string_view name, int points) override;
    void SetTextColour(WindowId window, Colour colour) override;
    void SetLineWidth(WindowId window, int pixels) override;
    void SetUserScale(WindowId window, float left, float top, float right, float bottom) override;
    void SetCurrentPosition(WindowId window, float x, float y) override;
    void PrintText(WindowId window, std::string_view text) override;
    void DrawLine(WindowId window, float x1, float y1, float x2, float y2, Colour colour) override;

private:
    QPainter& painter_;
    ChartCanvas canvas_;
    QColor background_;
};

}  // namespace delkamo
