/*
 * Paints chart operations through a caller's QPainter onto an area of its device. Font, text
 * colour, line width, user scale and current position are held as state, and later PrintText and
 * DrawLine calls use them. ToDevice maps user coordinates linearly into the area.
 */
#include "qt/ChartCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace delkamo {

ChartCanvas::ChartCanvas(QRectF area, qreal devicePixelsPerPixel, const QFont& font)
    : area_(area), devicePixelsPerPixel_(devicePixelsPerPixel), font_(font), userScale_(area) {}

void ChartCanvas::Fill(QPainter& painter, const QColor& colour) const {
    painter.fillRect(area_, colour);
}

void ChartCanvas::SetFont(const QString& name, int points) {
    font_ = QFont(name, points);
    // The cached ascent belongs to the old font, so it is measured again at the next text.
    ascent_.reset();
}

void ChartCanvas::SetTextColour(const QColor& colour) {
    textColour_ = colour;
}

void ChartCanvas::SetLineWidth(int pixels) {
    lineWidth_ = pixels;
}

void ChartCanvas::SetUserScale(double left, double top, double right, double bottom) {
    userScale_ = QRectF(QPointF(left, top), QPointF(right, bottom));
}

void ChartCanvas::SetCurrentPosition(QPointF user) {
    currentPosition_ = user;
}

void ChartCanvas::PrintText(QPainter& painter, const QString& text) {
    // Measured on the painter's device, whose resolution affects the metrics. Adding the ascent
    // moves drawText's baseline down, so the current position marks the top of the text.
    if (!ascent_) ascent_ = QFontMetricsF(font_, painter.device()).ascent();
    painter.setFont(font_);
    painter.setPen(textColour_);
    painter.drawText(ToDevice(currentPosition_) + QPointF(0, *ascent_), text);
}

// A cosmetic pen keeps its width whatever the painter's scale, so the width is
// given in units of the device.
void ChartCanvas::DrawLine(QPainter& painter, QPointF userFrom, QPointF userTo,
                           const QColor& colour) const {
    QPen pen(colour, lineWidth_ * devicePixelsPerPixel_, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(ToDevice(userFrom), ToDevice(userTo));
}

QPointF ChartCanvas::ToDevice(QPointF user) const {
    // The mapping is linear in each axis. For example, with area (0, 0, 800 by 600) and a scale
    // where top is 100 and bottom is 0, y 25 maps to (25 − 100) × 600 / −100 = 450, so a top
    // larger than bottom turns the y axis upward.
    return {area_.left() + (user.x() - userScale_.left()) * area_.width() / userScale_.width(),
            area_.top() + (user.y() - userScale_.top()) * area_.height() / userScale_.height()};
}

}  // namespace delkamo
