/*
 * Paints a run's letter distribution chart into any area of a painter's device. PaintExportChart
 * lays the chart out in a fixed space of ChartPixelSize() pixels, taken from the working chart
 * window's place, and stretches that space onto the area with the painter's transform.
 * ChartGeometry first settles the axis step, the rounded-up top of the axis and the plot's left
 * edge. The drawing helpers then take their positions from it. The parts are painted in order:
 * white ground, title, axis, outline with hatching, then bars, so each later part covers the
 * earlier ones.
 */
#include "qt/ExportChart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

#include "display/Chart.h"
#include "display/Layout.h"
#include "input/Blanks.h"
#include "qt/QtConversions.h"

namespace delkamo {

namespace {

constexpr int LayoutDpi = 96;
constexpr int TwipsPerInch = 1440;
constexpr const char* FontName = "Arial";
constexpr int MaxSteps = 8;
constexpr int HatchPartsPerGap = 3;

// The layout in pixels of ChartPixelSize().
constexpr qreal Margin = 6;
constexpr qreal TitleTop = 4;
constexpr qreal CaptionTop = 21;
constexpr qreal PlotTop = 38;
constexpr qreal BaseFromBottom = 20;
constexpr qreal TickLength = 3;
constexpr qreal BarWidth = 3;
constexpr qreal CountGap = 2;

const QColor ChartBlue(0, 0, 255);
const QColor AxisGrey(96, 96, 96);
const QColor GridGrey(215, 215, 215);

QFont ChartFont(int pixels, bool bold = false) {
    QFont font(QString::fromLatin1(FontName));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The step of the axis: the smallest of 1, 2, 5, 10, 20, 50, ... that divides the
// scale into at most MaxSteps steps.
int AxisStep(int scaleCount) {
    // Example: a scale of 23 is more than 8 and 16 but at most 40, so the step is 5.
    for (int magnitude = 1;; magnitude *= 10) {
        for (int factor : {1, 2, 5}) {
            if (scaleCount <= MaxSteps * factor * magnitude) return factor * magnitude;
        }
    }
}

int LargestCount(const BandCounts& counts) {
    int largest = 0;
    for (int band = 1; band <= BandCount; ++band) largest = std::max(largest, counts.C(band));
    return largest;
}

// Where the chart's parts lie in the layout, and how high a head stands.
class ChartGeometry {
public:
    ChartGeometry(const ExportChart& chart, const QFont& tickFont) {
        // The scale is never below the largest count, so no bar rises past the axis top. It is
        // never below 1, which keeps top_ positive for the division in Y.
        const int scale = std::max({chart.scaleCount, LargestCount(chart.counts), 1});
        step_ = AxisStep(scale);
        // Rounds the scale up to a whole number of steps. Example: scale 23, step 5 gives (23 + 4)
        // / 5 * 5 = 25, five steps.
        top_ = (scale + step_ - 1) / step_ * step_;
        const QFontMetricsF metrics(tickFont);
        // The top's label is the widest tick number, so the plot starts after it, the tick and a 2
        // pixel gap.
        left_ = Margin + metrics.horizontalAdvance(QString::number(top_)) + TickLength + 2;
    }

    int Step() const { return step_; }
    int Top() const { return top_; }
    qreal Left() const { return left_; }
    qreal Right() const { return ChartPixelSize().width() - Margin; }
    qreal Base() const { return ChartPixelSize().height() - BaseFromBottom; }
    // Linear, with 0 heads at Base and top_ heads at PlotTop.
    qreal Y(double heads) const { return Base() - heads * (Base() - PlotTop) / top_; }
    // The centre of the band's slot when the plot width is split into BandCount equal slots. Bands
    // count from 1.
    qreal BarX(int band) const { return Left() + (band - 0.5) * (Right() - Left()) / BandCount; }

private:
    int step_ = 1;
    int top_ = 1;
    qreal left_ = 0;
};

void DrawText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    // TextDontClip lets a text run past its box instead of being cut at the box's edge.
    painter.drawText(box, flags | Qt::TextDontClip, text);
}

void DrawTitle(QPainter& painter, const QString& title) {
    const QFont font = ChartFont(11, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const qreal width = ChartPixelSize().width() - 2 * Margin;
    // A title wider than the room between the margins is cut short with an ellipsis.
    const QString shown = QFontMetricsF(font).elidedText(title, Qt::ElideRight, width);
    DrawText(painter, QRectF(Margin, TitleTop, width, 14), Qt::AlignHCenter | Qt::AlignTop, shown);
}

void DrawAxis(QPainter& painter, const ChartGeometry& g, const QFont& tickFont) {
    painter.setFont(tickFont);
    painter.setPen(AxisGrey);
    DrawText(painter, QRectF(Margin, CaptionTop, 40, 12), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("KISI"));
    for (int heads = 0; heads <= g.Top(); heads += g.Step()) {
        const qreal y = g.Y(heads);
        // The line at 0 heads is the base, drawn darker and thicker than the grid lines above it.
        painter.setPen(QPen(heads == 0 ? AxisGrey : GridGrey, heads == 0 ? 1 : 0.5));
        painter.drawLine(QPointF(g.Left() - TickLength, y), QPointF(g.Right(), y));
        painter.setPen(AxisGrey);
        DrawText(painter, QRectF(Margin, y - 6, g.Left() - TickLength - 2 - Margin, 12),
                 Qt::AlignRight | Qt::AlignVCenter, QString::number(heads));
    }
    painter.setPen(QPen(AxisGrey, 1));
    painter.drawLine(QPointF(g.Left(), g.Base()), QPointF(g.Left(), PlotTop));
}

// The outline through the bars' tops, and the hatch lines from it down to the base
// at the thirds of each gap, as the chart windows draw them.
void DrawOutline(QPainter& painter, const ChartGeometry& g, const std::array<double, BandCount>& xs,
                 const std::array<double, BandCount>& tops) {
    painter.setPen(QPen(ChartBlue, 0.75));
    for (int k = 0; k + 1 < BandCount; ++k) {
        // Example: neighbours at x 50 and 80 give a part of 10, so the hatch lines stand at 60 and
        // 70. The hatching comes before the thicker outline, so the outline lies over the ends of
        // the hatch lines.
        const double part = (xs[k + 1] - xs[k]) / HatchPartsPerGap;
        for (int j = 1; j < HatchPartsPerGap; ++j) {
            const double x = xs[k] + j * part;
            painter.drawLine(QPointF(x, InterpolateOnPolyline(xs, tops, x)), QPointF(x, g.Base()));
        }
    }
    painter.setPen(QPen(ChartBlue, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF outline;
    for (int k = 0; k < BandCount; ++k) outline << QPointF(xs[k], tops[k]);
    painter.drawPolyline(outline);
}

// The count centred above the point, on white where it crosses the outline.
void DrawCount(QPainter& painter, QPointF bottomCentre, const QFont& font, int count) {
    const QString text = QString::number(count);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.ascent());
    const QRectF box(bottomCentre - QPointF(size.width() / 2, size.height()), size);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(font);
    DrawText(painter, box, Qt::AlignCenter, text);
}

// Each bar as a filled rectangle from the base up to its count, the count above it and
// the letter under the base.
void DrawBars(QPainter& painter, const ChartGeometry& g, const BandCounts& counts,
              const QFont& countFont) {
    const QFont letterFont = ChartFont(10);
    for (int band = 1; band <= BandCount; ++band) {
        const qreal x = g.BarX(band);
        const qreal top = g.Y(counts.C(band));
        // A band with no heads gets no rectangle, but its count 0 and its letter are still drawn.
        if (counts.C(band) > 0) {
            painter.fillRect(QRectF(x - BarWidth / 2, top, BarWidth, g.Base() - top), ChartBlue);
        }
        // The count's box sits CountGap pixels above the bar's top.
        DrawCount(painter, QPointF(x, top - CountGap), countFont, counts.C(band));
        painter.setPen(ChartBlue);
        painter.setFont(letterFont);
        DrawText(painter, QRectF(x - 20, g.Base() + 3, 40, 14), Qt::AlignHCenter | Qt::AlignTop,
                 ToQString(TrimBlanks(TheLetterTable.L(band))));
    }
}

}  // namespace

QSize ChartPixelSize() {
    const TwipsRect place = WindowPlace(WindowId::WorkingChart);
    // Twips are 1/1440 inch. Example: 7200 twips at 96 DPI give 480 pixels; integer division drops
    // any fraction.
    return {place.width * LayoutDpi / TwipsPerInch, place.height * LayoutDpi / TwipsPerInch};
}

void PaintExportChart(QPainter& painter, const QRectF& area, const ExportChart& chart) {
    const QFont smallFont = ChartFont(9);
    const ChartGeometry g(chart, smallFont);
    // save and restore hand the painter back to the caller with its transform, pen, font and hints
    // unchanged.
    painter.save();
    painter.translate(area.topLeft());
    // After this scale, every layout coordinate below lands inside the area, and the pixel-sized
    // fonts scale with it.
    painter.scale(area.width() / ChartPixelSize().width(),
                  area.height() / ChartPixelSize().height());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(ChartPixelSize())), Qt::white);
    DrawTitle(painter, chart.title);
    DrawAxis(painter, g, smallFont);
    std::array<double, BandCount> xs{};
    std::array<double, BandCount> tops{};
    // Bands count from 1, the arrays from 0.
    for (int band = 1; band <= BandCount; ++band) {
        xs[band - 1] = g.BarX(band);
        tops[band - 1] = g.Y(chart.counts.C(band));
    }
    // Outline and hatching go before the bars, so the bars and their white count boxes cover them.
    DrawOutline(painter, g, xs, tops);
    DrawBars(painter, g, chart.counts, smallFont);
    painter.restore();
}

}  // namespace delkamo
