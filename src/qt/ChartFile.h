#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <optional>
#include <string>
#include <string_view>

#include "export/ChartFormat.h"
#include "grading/Tables.h"

class QPainter;
#include "report/CompleteFile.h"

namespace delkamo {

// A chart file as messages name it.
inline constexpr std::string_view ChartFileTitle = "GRAFIK DOSYASI";

// The size of an exported chart in pixels: a chart window's client area at 96 DPI.
QSize ChartPixelSize();

// Paints the distribution of the counts onto an area of the painter's device as a chart
// window draws it, on white; devicePixelsPerPixel says how many units of the device a
// pixel of the window's layout spans.
void PaintChart(QPainter& painter, QRectF area, qreal devicePixelsPerPixel,
                const BandCounts& counts);

// The chart as a PNG image at twice the window's pixels, and as an SVG drawing of the
// window's size.
QByteArray ChartPng(const BandCounts& counts);
QByteArray ChartSvg(const BandCounts& counts, const QString& title);

// Writes the chart to the path, as PNG or SVG by its extension (in any case), complete
// or not at all. Throws Failure for another extension or a file that cannot be written.
void WriteChartFile(const FileTarget& target, const BandCounts& counts, const QString& title);

}  // namespace delkamo
