#include "qt/TwipsConversion.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace delkamo {

namespace {

constexpr double TwipsPerInch = 1440.0;

int ToPixels(int twips, double dotsPerInch, double factor) {
    return qRound(twips * dotsPerInch / TwipsPerInch * factor);
}

double DotsPerInchX() {
    return QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

double DotsPerInchY() {
    return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

// Rounding the place and the size of a window each to whole pixels adds up to a
// pixel to its far edge, and the extent itself is rounded: a shrunk layout keeps
// this much room.
constexpr int RoundingRoom = 2;

// The far edges of the windows at their unshrunk places.
QSize LayoutExtent() {
    QSize extent;
    for (const TwipsRect& place : WindowPlaces) {
        extent = extent.expandedTo(QSize(TwipsToPixelsX(place.left) + TwipsToPixelsX(place.width),
                                         TwipsToPixelsY(place.top) + TwipsToPixelsY(place.height)));
    }
    return extent;
}

}  // namespace

int TwipsToPixelsX(int twips) {
    return ToPixels(twips, DotsPerInchX(), 1);
}

int TwipsToPixelsY(int twips) {
    return ToPixels(twips, DotsPerInchY(), 1);
}

double FitFactor(QSize layoutExtent, QRect availableArea) {
    const QPoint farCorner = availableArea.bottomRight() + QPoint(1, 1);
    if (layoutExtent.width() <= farCorner.x() && layoutExtent.height() <= farCorner.y()) {
        return 1;
    }
    const double across = double(farCorner.x() - RoundingRoom) / layoutExtent.width();
    const double down = double(farCorner.y() - RoundingRoom) / layoutExtent.height();
    return std::min({1.0, across, down});
}

double LayoutScale() {
    static const double factor =
        FitFactor(LayoutExtent(), QGuiApplication::primaryScreen()->availableGeometry());
    return factor;
}

QPoint LayoutToPixels(int leftTwips, int topTwips) {
    return {ToPixels(leftTwips, DotsPerInchX(), LayoutScale()),
            ToPixels(topTwips, DotsPerInchY(), LayoutScale())};
}

QRect LayoutToPixels(const TwipsRect& rect) {
    const QPoint size = LayoutToPixels(rect.width, rect.height);
    return {LayoutToPixels(rect.left, rect.top), QSize(size.x(), size.y())};
}

int ScaledToLayout(int size) {
    return std::max(1, qRound(size * LayoutScale()));
}

QFont ScaledToLayout(QFont font) {
    font.setPointSizeF(font.pointSizeF() * LayoutScale());
    return font;
}

}  // namespace delkamo
