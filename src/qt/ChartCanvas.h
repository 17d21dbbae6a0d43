#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace delkamo {

// The chart operations of the toolkit, painted through a painter onto any paint
// device: a window's picture, an image, an SVG or a PDF page. The user scale maps
// onto an area of the device; line widths are in pixels of the chart's layout, each
// devicePixelsPerPixel units of the device wide. Until a user scale is set, a user
// unit is a unit of the device.
class ChartCanvas {
public:
    ChartCanvas(QRectF area, qreal devicePixelsPerPixel, const QFont& font);

    // Fills the area with the colour.
    void Fill(QPainter& painter, const QColor& colour) const;
    void SetFont(const QString& name, int points);
    void SetTextColour(const QColor& colour);
    void SetLineWidth(int pixels);
    // The user coordinates of the area's upper left and lower right corners.
    void SetUserScale(double left, double top, double right, double bottom);
    void SetCurrentPosition(QPointF user);
    // Writes the text with the top left corner of its box at the current position.
    void PrintText(QPainter& painter, const QString& text);
    void DrawLine(QPainter& painter, QPointF userFrom, QPointF userTo, const QColor& colour) const;

private:
    QPointF ToDevice(QPointF user) const;

    QRectF area_;
    qreal devicePixelsPerPixel_;
    QFont font_;
    std::optional<qreal> ascent_;  // of the font on the device, measured at its first text
    QColor textColour_ = Qt::black;
    int lineWidth_ = 1;
    QRectF userScale_;
    QPointF currentPosition_;
};

}  // namespace delkamo
