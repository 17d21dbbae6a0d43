#pragma once

#include <QRectF>
#include <QSize>
#include <QString>

#include "grading/Tables.h"
#include "qt/ChartTitles.h"

class QPainter;

namespace delkamo {

// A chart of the exports: the counts of the eight letters, the largest count its scale
// holds, and its title. A run's charts share one scale (ExportTables::ChartScale), so
// that equal counts stand equally high in both.
struct ExportChart {
    BandCounts counts;
    int scaleCount = 0;
    QString title;
};

// The size of an exported chart in pixels: a chart window's client area at 96 DPI.
QSize ChartPixelSize();

// Paints the chart on white onto an area of the painter's device, its layout of
// ChartPixelSize() stretched to the area: the title; a vertical axis of head counts
// from 0 up to the scale, with a line across the chart at each of its steps; each
// letter's bar as high as its count on that axis, with the count above it; the
// outline over the bars' tops with hatch lines under it; the letters under the base
// line. Lines and text are anti-aliased.
void PaintExportChart(QPainter& painter, const QRectF& area, const ExportChart& chart);

}  // namespace delkamo
