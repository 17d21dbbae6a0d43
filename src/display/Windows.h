#pragma once

#include <string_view>

#include "display/ChartDrawing.h"

namespace delkamo {

enum class Border { None, Single };

// The four windows of a run with windows: the chart windows draw as any chart
// drawing does; window and label places come from the layout table.
class Windows : public ChartDrawing {
public:
    virtual void Show(WindowId window) = 0;
    virtual void Hide(WindowId window) = 0;
    virtual void SetCaption(WindowId window, std::string_view caption) = 0;

    // The labels Label1 .. Label13 of a panel window.
    virtual void SetLabelText(WindowId window, int label, std::string_view text) = 0;
    virtual void SetLabelFont(WindowId window, int label, std::string_view name, int points) = 0;
    virtual void SetLabelTextColour(WindowId window, int label, Colour colour) = 0;
    virtual void SetLabelBorder(WindowId window, int label, Border border) = 0;
};

}  // namespace delkamo
