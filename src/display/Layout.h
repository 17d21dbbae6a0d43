#pragma once

#include <array>

#include "display/Windows.h"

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

// The place of Label1 .. Label13 inside a panel window's client area. The band rows,
// from Label6 on, sit a little lower; in delkamo_2 they are also narrower.
inline constexpr TwipsRect LabelPlace(WindowId panel, int label) {
    const bool bandRow = label >= 6;
    const int top = 360 * (label - 1) + (bandRow ? 240 : 0);
    if (panel == WindowId::InitialFigures) return {120, 120 + top, bandRow ? 1575 : 4215, 255};
    return {0, top, 4215, 255};
}

inline constexpr const char* DesignCaption = "Form1";

// Every dialog of the run opens with its top left corner here, in twips.
inline constexpr int DialogLeftTwips = 9000;
inline constexpr int DialogTopTwips = 8500;

}  // namespace delkamo
