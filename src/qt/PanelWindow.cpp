#include "qt/PanelWindow.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "qt/TwipsConversion.h"

namespace delkamo {

namespace {

// A label whose box keeps its four lines on a screen scaled by a fraction (125 %):
// there Qt may draw the box's right or bottom line outside the pixels the label gets,
// so the box is drawn again on the label's outermost pixels of the screen.
class PanelLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        const qreal ratio = devicePixelRatioF();
        if (frameShape() != QFrame::Box || ratio == std::floor(ratio)) return;
        QPainter painter(this);
        const QPointF origin = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
        painter.scale(1 / ratio, 1 / ratio);
        painter.translate(-origin);  // from here on, the window's pixels of the screen
        const QPointF farCorner = origin + QPointF(width(), height()) * ratio;
        const QRect pixels(QPoint(qRound(origin.x()), qRound(origin.y())),
                           QPoint(qRound(farCorner.x()) - 1, qRound(farCorner.y()) - 1));
        const QColor colour = palette().color(foregroundRole());
        painter.fillRect(QRect(pixels.topLeft(), QSize(pixels.width(), 1)), colour);
        painter.fillRect(QRect(pixels.bottomLeft(), QSize(pixels.width(), 1)), colour);
        painter.fillRect(QRect(pixels.topLeft(), QSize(1, pixels.height())), colour);
        painter.fillRect(QRect(pixels.topRight(), QSize(1, pixels.height())), colour);
    }
};

}  // namespace

PanelWindow::PanelWindow(WindowId window, QSize clientSize) {
    resize(clientSize);
    for (int label = 1; label <= LabelCount; ++label) {
        const QString name = QStringLiteral("Label%1").arg(label);
        auto* widget = new PanelLabel(name, this);
        widget->setObjectName(name);
        widget->setTextFormat(Qt::PlainText);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget->setIndent(0);
        widget->setGeometry(LayoutToPixels(LabelPlace(window, label)));
        labels_[label - 1] = widget;
    }
}

QLabel& PanelWindow::Label(int label) {
    return *labels_.at(label - 1);
}

}  // namespace delkamo
