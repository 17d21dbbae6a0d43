/*
 * Converts twips, 1440 to the inch, to whole pixels at the primary screen's logical DPI, rounding
 * each length on its own.
 */
#include "display/qt/TwipsConversion.h"

#include <QGuiApplication>
#include <QScreen>

namespace delkamo {

namespace {

constexpr double TwipsPerInch = 1440.0;

int ToPixels(int twips, double dotsPerInch) {
    // At 96 DPI, 1440 twips gives 96 pixels, and 100 twips gives 6.67, which rounds to 7.
    return qRound(twips * dotsPerInch / TwipsPerInch);
}

}  // namespace

int TwipsToPixelsX(int twips) {
    return ToPixels(twips, QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

int TwipsToPixelsY(int twips) {
    return ToPixels(twips, QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

QPoint TwipsToPixels(int leftTwips, int topTwips) {
    return {TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips)};
}

QRect TwipsToPixels(const TwipsRect& rect) {
    return {TwipsToPixels(rect.left, rect.top),
            QSize(TwipsToPixelsX(rect.width), TwipsToPixelsY(rect.height))};
}

}  // namespace delkamo
