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

enum class Border { None, Single };

// Everything the program asks of the windowing toolkit. Window and label places
// come from the layout table; coordinates of the drawing calls are user units of
// the window's user scale.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    virtual void Show(WindowId window) = 0;
    virtual void Hide(WindowId window) = 0;
    virtual void SetCaption(WindowId window, std::string_view caption) = 0;

    // The drawing surface of a chart window.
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
    // What a chart window shows, in words, for a screen reader. A toolkit that shows
    // nothing to a screen reader ignores it.
    virtual void SetDescription(WindowId /*window*/, std::string_view /*text*/) {}

    // The labels Label1 .. Label13 of a panel window.
    virtual void SetLabelText(WindowId window, int label, std::string_view text) = 0;
    virtual void SetLabelFont(WindowId window, int label, std::string_view name, int points) = 0;
    virtual void SetLabelTextColour(WindowId window, int label, Colour colour) = 0;
    virtual void SetLabelBorder(WindowId window, int label, Border border) = 0;

    // A modal dialog with its top left corner at the given screen place in twips;
    // returns the entered text on confirm and the empty text on cancel.
    virtual std::string InputDialog(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText, int leftTwips, int topTwips) = 0;
};

}  // namespace delkamo
