#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// The four windows of the program; their numbers give the names delkamo_1 .. delkamo_4.
enum class WindowId {
    InitialChart = 1,    // delkamo_1
    InitialFigures = 2,  // delkamo_2
    WorkingChart = 3,    // delkamo_3
    BoundaryPanel = 4,   // delkamo_4
};

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Colour&) const = default;
};

// Colour 9 of the standard 16-colour palette, the only colour the program sets.
inline constexpr Colour Blue{0, 0, 255};

// The drawing surface of a chart window. Coordinates are user units of the window's
// user scale.
class ChartDrawing {
public:
    virtual ~ChartDrawing() = default;

    virtual void Clear(WindowId window) = 0;
    virtual void SetFont(WindowId window, std::string_view name, int points) = 0;
    virtual void SetTextColour(WindowId window, Colour colour) = 0;
    virtual void SetLineWidth(WindowId window, int pixels) = 0;
    virtual void SetUserScale(WindowId window, float left, float top, float right,
                              float bottom) = 0;
    virtual void SetCurrentPosition(WindowId window, float x, float y) = 0;
    virtual void PrintText(WindowId window, std::string_view text) = 0;
    virtual void DrawLine(WindowId window, float x1, float y1, float x2, float y2,
                          Colour colour) = 0;
    // What a chart shows, in words, for a screen reader. A surface that shows nothing
    // to a screen reader ignores it.
    virtual void SetDescription(WindowId /*window*/, std::string_view /*text*/) {}
};

}  // namespace delkamo
