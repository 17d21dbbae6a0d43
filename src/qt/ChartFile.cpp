/*
 * Renders an ExportChart into PNG or SVG bytes through PaintExportChart, then writes the bytes
 * with WriteCompleteFile. ChartFormatOf chooses the format from the target's path, and any other
 * extension throws before anything is painted. Both formats lay the chart out at ChartPixelSize
 * and 96 DPI.
 */
#include "qt/ChartFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <optional>

#include "Failure.h"
#include "qt/ExportChart.h"

namespace delkamo {

namespace {

constexpr int LayoutDpi = 96;
constexpr int PngScale = 2;
constexpr double InchesPerMetre = 1.0 / 0.0254;

// For example, 192 DPI × 39.37 inches per metre gives about 7559.06, which rounds to 7559 dots per
// metre.
int DotsPerMetre(double dotsPerInch) {
    return qRound(dotsPerInch * InchesPerMetre);
}

QRectF LayoutArea() {
    return {QPointF(0, 0), QSizeF(ChartPixelSize())};
}

}  // namespace

// Saved as 192 DPI, so that it prints at the layout's size.
QByteArray ChartPng(const ExportChart& chart) {
    // Twice the pixels at twice the DPI, so the physical size stays the layout's size at 96 DPI.
    QImage picture(ChartPixelSize() * PngScale, QImage::Format_RGB32);
    picture.setDotsPerMeterX(DotsPerMetre(LayoutDpi * PngScale));
    picture.setDotsPerMeterY(DotsPerMetre(LayoutDpi * PngScale));
    {
        // The painter is scoped so that painting ends before the image is saved.
        QPainter painter(&picture);
        PaintExportChart(painter, QRectF(picture.rect()), chart);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray ChartSvg(const ExportChart& chart) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(ChartPixelSize());
    // A view box equal to the layout area lets the chart paint in layout pixels, just as the PNG
    // paints in its own rect.
    svg.setViewBox(LayoutArea());
    svg.setResolution(LayoutDpi);
    svg.setTitle(chart.title);
    {
        // The painter must end before the bytes are returned, because the generator completes its
        // output when painting ends.
        QPainter painter(&svg);
        PaintExportChart(painter, LayoutArea(), chart);
    }
    return bytes;
}

void WriteChartFile(const FileTarget& target, const ExportChart& chart) {
    const std::optional<ChartFormat> format = ChartFormatOf(target.Path());
    if (!format) {
        throw Failure("GRAFIK DOSYASININ UZANTISI .PNG YA DA .SVG OLMALI: " + target.ShownPath());
    }
    const QByteArray bytes = *format == ChartFormat::Png ? ChartPng(chart) : ChartSvg(chart);
    WriteCompleteFile(target,
                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace delkamo
