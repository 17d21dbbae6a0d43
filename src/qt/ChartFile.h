#pragma once

#include <string_view>

#include "export/ChartFormat.h"
#include "qt/ChartTitles.h"
#include "report/CompleteFile.h"

// Declared only, so that the program's own files that name a chart file build without Qt.
class QByteArray;

namespace delkamo {

struct ExportChart;

// A chart file as messages name it.
inline constexpr std::string_view ChartFileTitle = "GRAFIK DOSYASI";

// The chart as a PNG image at twice its layout's pixels, and as an SVG drawing of the
// layout's size with the chart's title as the document's.
QByteArray ChartPng(const ExportChart& chart);
QByteArray ChartSvg(const ExportChart& chart);

// Writes the chart to the path, as PNG or SVG by its extension (in any case), complete
// or not at all. Throws Failure for another extension or a file that cannot be written.
void WriteChartFile(const FileTarget& target, const ExportChart& chart);

}  // namespace delkamo
