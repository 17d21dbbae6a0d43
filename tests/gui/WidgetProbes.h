#pragma once

#include <QString>

class QImage;
class QLabel;
class QRect;
class QWidget;

namespace delkamo {

// The top-level widget with the given object name, or nullptr.
QWidget* FindTopLevel(const QString& objectName);

// The label LabelN of a top-level window, or nullptr.
QLabel* FindLabel(const QString& windowName, int label);

// The expected pixels of a length in twips on the primary screen.
int ExpectedPixelsX(int twips);
int ExpectedPixelsY(int twips);

// The widget painted into an image of its size in logical pixels, one image pixel
// per widget pixel whatever the screen's scaling.
QImage Rendered(QWidget& widget);

// The number of pixels of the region that are mostly blue: pure blue lines and the
// blue parts of smoothed text.
int CountBluePixels(const QImage& image, const QRect& region);

}  // namespace delkamo
