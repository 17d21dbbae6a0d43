#pragma once

#include <QWidget>
#include <array>

#include "display/Layout.h"

class QLabel;

namespace delkamo {

// A top-level window holding the one-line labels Label1 .. Label13 at the places
// of the layout table, each showing "Label" and its number until it gets a text.
// A label's text is clipped at its edge; the label never grows. The text starts
// right at the label's edge, or inside its border: framed labels get no indent.
class PanelWindow : public QWidget {
public:
    PanelWindow(WindowId window, QSize clientSize);

    QLabel& Label(int label);

private:
    std::array<QLabel*, LabelCount> labels_{};
};

}  // namespace delkamo
