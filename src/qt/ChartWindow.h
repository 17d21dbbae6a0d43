#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include "qt/ChartCanvas.h"

namespace delkamo {

// A top-level window whose client area is a drawing surface. Every drawing goes
// into a picture of the client size that the window keeps, so it repaints itself
// when uncovered; the picture has the window's device pixel ratio, so that it stays
// sharp on a scaled screen. Coordinates are user units of the user scale; until one
// is set, a user unit is a pixel.
class ChartWindow : public QWidget {
public:
    explicit ChartWindow(QSize clientSize);

    // Fills the picture with the window's background colour.
    void Clear();
    void SetFont(const QString& name, int points);
    void SetTextColour(const QColor& colour);
    void SetLineWidth(int pixels);
    // The user coordinates of the client area's upper left and lower right corners.
    void SetUserScale(double left, double top, double right, double bottom);
    void SetCurrentPosition(QPointF user);
    // Writes the text with the top left corner of its box at the current position.
    void PrintText(const QString& text);
    void DrawLine(QPointF userFrom, QPointF userTo, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FillIfBlank();

    QImage picture_;
    bool blank_ = true;  // the picture awaits its fill with the background colour
    ChartCanvas canvas_;
};

}  // namespace delkamo
