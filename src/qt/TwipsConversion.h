#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "display/Layout.h"

namespace delkamo {

// Twips (1440 to the inch) to pixels through the primary screen's logical DPI,
// horizontal lengths with the X DPI and vertical ones with the Y DPI.
int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);

// The factor by which the layout (the four windows as they hang from the screen's top
// left corner, right and bottom edges included) shrinks to fit the available area:
// exactly 1 where it fits, otherwise the largest factor below 1 at which it fits.
double FitFactor(QSize layoutExtent, QRect availableArea);

// The layout's factor on the primary screen, decided at its first use and kept for
// the run, so that all windows, labels, fonts and line widths shrink alike.
double LayoutScale();

// Places of the layout in pixels, shrunk by the layout's factor: the windows, the
// labels and the dialog place. At factor 1 these are the plain conversions above.
QPoint LayoutToPixels(int leftTwips, int topTwips);
QRect LayoutToPixels(const TwipsRect& rect);

// A font size or a line width of the layout shrunk by its factor; at least 1.
int ScaledToLayout(int size);
// The font shrunk by the layout's factor.
QFont ScaledToLayout(QFont font);

}  // namespace delkamo
