#pragma once

#include <QPoint>
#include <QRect>

#include "display/Layout.h"

namespace delkamo {

// Twips (1440 to the inch) to pixels through the primary screen's logical DPI,
// horizontal lengths with the X DPI and vertical ones with the Y DPI.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
QPoint TwipsToPixels(int leftTwips, int topTwips);
QRect TwipsToPixels(const TwipsRect& rect);

}  // namespace delkamo
