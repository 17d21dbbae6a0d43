/*
 * Helpers shared by the GUI tests. They find top-level windows and their LabelN children by object
 * name, convert twips to pixels at the primary screen's logical DPI, render a widget at its
 * logical size, and count mostly blue pixels.
 */
#include "WidgetProbes.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace delkamo {

// Returns the first match in the order topLevelWidgets gives.
QWidget* FindTopLevel(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName) {
            return widget;
        }
    }
    return nullptr;
}

QLabel* FindLabel(const QString& windowName, int label) {
    QWidget* window = FindTopLevel(windowName);
    return window ? window->findChild<QLabel*>(QStringLiteral("Label%1").arg(label)) : nullptr;
}

// 1440 twips make an inch, so 405 twips at 96 DPI give 27 pixels.
int ExpectedPixelsX(int twips) {
    return qRound(twips * QApplication::primaryScreen()->logicalDotsPerInchX() / 1440);
}

int ExpectedPixelsY(int twips) {
    return qRound(twips * QApplication::primaryScreen()->logicalDotsPerInchY() / 1440);
}

QImage Rendered(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

int CountBluePixels(const QImage& image, const QRect& region) {
    // The region is clipped to the image first, so parts outside it are never read.
    const QRect inside = region & image.rect();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Blue must exceed the larger of red and green by more than 80. Pure blue (0, 0, 255)
            // counts, but (100, 100, 170) does not.
            if (colour.blue() - std::max(colour.red(), colour.green()) > 80) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace delkamo
