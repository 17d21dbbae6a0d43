#pragma once

#include <array>

#include "display/Toolkit.h"

namespace delkamo {

// A rectangle in twips (1440 to the inch): left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int LabelCount = 13;

// The client areas of the four windows on the screen, by window number.
inline constexpr std::array<TwipsRect, 4> WindowPlaces{{
    {405, 690, 4680, 3195},    // delkamo_1, initial chart
    {405, 4320, 4680, 5970},   // delkamo_2, initial figures
    {5295, 690, 4680, 3195},   // delkamo_3, working chart
    {5295, 4320, 4680, 5970},  // delkamo_4, boundary panel
}};

inline constexpr TwipsRect WindowPlace(WindowId window) {
    return WindowPlaces[static_cast<int>(window) - 1];
}

inline constexpr bool IsPanel(WindowId window) {
    return window == WindowId::InitialFigures || window == WindowId::BoundaryPanel;
}

// The place of Label1 .. Label13 inside a panel window's client area.
inline constexpr TwipsRect LabelPlace(WindowId panel, int label) {
    const int row = label - 1;
    if (panel == WindowId::InitialFigures) {
        const int gap = label >= 6 ? 240 : 0;  // the band rows sit lower and narrower
        return {120, 120 + 360 * row + gap, label >= 6 ? 1575 : 4215, 255};
    }
    const int gap = label >= 6 ? 240 : 0;
    return {0, 360 * row + gap, 4215, 255};
}

inline constexpr const char* DesignCaption = "Form1";

// Every dialog of the run opens with its top left corner here, in twips.
inline constexpr int DialogLeftTwips = 9000;
inline constexpr int DialogTopTwips = 8500;

}  // namespace delkamo
