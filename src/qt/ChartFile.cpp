#include "qt/ChartFile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "Failure.h"
#include "display/Chart.h"
#include "display/Layout.h"
#include "qt/ChartSurface.h"

namespace delkamo {

namespace {

constexpr int LayoutDpi = 96;
constexpr int TwipsPerInch = 1440;
constexpr qreal PngScale = 2;
constexpr double InchesPerMetre = 1.0 / 0.0254;

int DotsPerMetre(double dotsPerInch) {
    return qRound(dotsPerInch * InchesPerMetre);
}

}  // namespace

QSize ChartPixelSize() {
    const TwipsRect place = WindowPlace(WindowId::WorkingChart);
    return {place.width * LayoutDpi / TwipsPerInch, place.height * LayoutDpi / TwipsPerInch};
}

void PaintChart(QPainter& painter, QRectF area, qreal devicePixelsPerPixel,
                const BandCounts& counts) {
    ChartSurface surface(painter, area, devicePixelsPerPixel, Qt::white);
    DrawChartPicture(surface, WindowId::WorkingChart, counts, TheLetterTable);
}

// Painted at 96 DPI on a picture of twice the pixels; saved as 192 DPI, so that it
// prints at the window's size.
QByteArray ChartPng(const BandCounts& counts) {
    QImage picture(ChartPixelSize() * PngScale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(PngScale);
    picture.setDotsPerMeterX(DotsPerMetre(LayoutDpi));
    picture.setDotsPerMeterY(DotsPerMetre(LayoutDpi));
    {
        QPainter painter(&picture);
        PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(ChartPixelSize())), PngScale, counts);
    }
    picture.setDotsPerMeterX(DotsPerMetre(LayoutDpi * PngScale));
    picture.setDotsPerMeterY(DotsPerMetre(LayoutDpi * PngScale));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray ChartSvg(const BandCounts& counts, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(ChartPixelSize());
    svg.setViewBox(QRect(QPoint(0, 0), ChartPixelSize()));
    svg.setResolution(LayoutDpi);
    svg.setTitle(title);
    {
        QPainter painter(&svg);
        PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(ChartPixelSize())), 1, counts);
    }
    return bytes;
}

void WriteChartFile(const FileTarget& target, const BandCounts& counts, const QString& title) {
    const std::optional<ChartFormat> format = ChartFormatOf(target.Path());
    if (!format) {
        throw Failure("GRAFIK DOSYASININ UZANTISI .PNG YA DA .SVG OLMALI: " + target.ShownPath());
    }
    const QByteArray bytes =
        *format == ChartFormat::Png ? ChartPng(counts) : ChartSvg(counts, title);
    WriteCompleteFile(target,
                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace delkamo
