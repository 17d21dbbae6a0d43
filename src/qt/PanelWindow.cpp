#include "qt/PanelWindow.h"

#include <QLabel>

#include "qt/TwipsConversion.h"

namespace delkamo {

PanelWindow::PanelWindow(WindowId window, QSize clientSize) {
    resize(clientSize);
    for (int label = 1; label <= LabelCount; ++label) {
        const QString name = QStringLiteral("Label%1").arg(label);
        auto* widget = new QLabel(name, this);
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
