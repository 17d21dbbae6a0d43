/*
 * Adapts the ChartDrawing calls onto one ChartCanvas for the exports. Each call's WindowId is
 * ignored, so every window the chart names draws into the same area. The referenced painter is
 * passed to the canvas for Clear, PrintText and DrawLine, and the setters only change the canvas's
 * state.
 */
#include "qt/ChartSurface.h"

#include <QFont>
#include <QPainter>

#include "qt/QtConversions.h"

namespace delkamo {

ChartSurface::ChartSurface(QPainter& painter, QRectF area, qreal devicePixelsPerPixel,
                           QColor background)
    : painter_(painter), canvas_(area, devicePixelsPerPixel, QFont()), background_(background) {}

void ChartSurface::Clear(WindowId) {
    // Clearing fills the area with the background given at construction, not with a colour from
    // the chart.
    canvas_.Fill(painter_, background_);
}

void ChartSurface::SetFont(WindowId, std::string_view name, int points) {
    canvas_.SetFont(ToQString(name), points);
}

void ChartSurface::SetTextColour(WindowId, Colour colour) {
    canvas_.SetTextColour(ToQColor(colour));
}

void ChartSurface::SetLineWidth(WindowId, int pixels) {
    canvas_.SetLineWidth(pixels);
}

void ChartSurface::SetUserScale(WindowId, float left, float top, float right, float bottom) {
    // The float coordinates are widened to the canvas's double scale.
    canvas_.SetUserScale(left, top, right, bottom);
}

void ChartSurface::SetCurrentPosition(WindowId, float x, float y) {
    canvas_.SetCurrentPosition(QPointF(x, y));
}

void ChartSurface::PrintText(WindowId, std::string_view text) {
    canvas_.PrintText(painter_, ToQString(text));
}

void ChartSurface::DrawLine(WindowId, float x1, float y1, float x2, float y2, Colour colour) {
    canvas_.DrawLine(painter_, QPointF(x1, y1), QPointF(x2, y2), ToQColor(colour));
}

}  // namespace delkamo
