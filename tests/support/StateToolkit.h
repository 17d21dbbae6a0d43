/*
 * Records each Toolkit call into one of four Window slots so that tests can read back what would
 * have been shown. Each call finds its slot by WindowId and, for labels, by label number, then
 * overwrites or appends the matching field without checking or rendering anything. Clear empties
 * only a window's lines and text count, leaving caption, fonts, labels and description as they
 * were. InputDialog answers every prompt with its default text.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "display/Layout.h"
#include "run/Toolkit.h"

namespace delkamo::testing {

// A toolkit that keeps what the program draws and writes, as plainly as a toolkit
// can: the lines and texts of each chart window since its last clear, and the state
// of each label. Storage is reused, so after the first pass it costs no allocation.
class StateToolkit : public Toolkit {
public:
    struct Line {
        float x1, y1, x2, y2;
        Colour colour;
    };
    struct Text {
        float x, y;
        std::string text;
    };
    struct Label {
        std::string text;
        std::string font;
        int points = 0;
        Colour colour;
        Border border = Border::None;
    };
    struct Window {
        bool visible = false;
        std::string caption;
        std::string font;
        int points = 0;
        Colour textColour;
        int lineWidth = 1;
        std::array<float, 4> userScale{};
        float x = 0, y = 0;
        std::vector<Line> lines;
        std::vector<Text> texts;
        // Only texts[0] to texts[textCount - 1] belong to the current pass; entries beyond them
        // are leftovers from earlier passes and are not output.
        std::size_t textCount = 0;
        std::string description;
        std::array<Label, LabelCount> labels;
    };

    std::array<Window, 4> windows;

    void Show(WindowId w) override { At(w).visible = true; }
    void Hide(WindowId w) override { At(w).visible = false; }
    void SetCaption(WindowId w, std::string_view caption) override { At(w).caption = caption; }
    void Clear(WindowId w) override {
        At(w).lines.clear();
        At(w).textCount = 0;
    }
    void SetFont(WindowId w, std::string_view name, int points) override {
        At(w).font = name;
        At(w).points = points;
    }
    void SetTextColour(WindowId w, Colour colour) override { At(w).textColour = colour; }
    void SetLineWidth(WindowId w, int pixels) override { At(w).lineWidth = pixels; }
    void SetUserScale(WindowId w, float left, float top, float right, float bottom) override {
        At(w).userScale = {left, top, right, bottom};
    }
    void SetCurrentPosition(WindowId w, float x, float y) override {
        At(w).x = x;
        At(w).y = y;
    }
    // Texts keep their strings from pass to pass, so that printing reuses their storage.
    void PrintText(WindowId w, std::string_view text) override {
        Window& window = At(w);
        // Grows only when every slot is in use: after a pass of three texts and a Clear, the next
        // three prints refill slots 0 to 2 and a fourth appends.
        if (window.textCount == window.texts.size()) window.texts.emplace_back();
        Text& slot = window.texts[window.textCount++];
        // The text takes the position last set by SetCurrentPosition, which printing does not
        // move.
        slot.x = window.x;
        slot.y = window.y;
        slot.text = text;
    }
    void DrawLine(WindowId w, float x1, float y1, float x2, float y2, Colour colour) override {
        // A line keeps its colour but not a width, so the window's lineWidth is the only width
        // recorded.
        At(w).lines.push_back({x1, y1, x2, y2, colour});
    }
    void SetDescription(WindowId w, std::string_view text) override { At(w).description = text; }
    void SetLabelText(WindowId w, int label, std::string_view text) override {
        LabelAt(w, label).text = text;
    }
    void SetLabelFont(WindowId w, int label, std::string_view name, int points) override {
        LabelAt(w, label).font = name;
        LabelAt(w, label).points = points;
    }
    void SetLabelTextColour(WindowId w, int label, Colour colour) override {
        LabelAt(w, label).colour = colour;
    }
    void SetLabelBorder(WindowId w, int label, Border border) override {
        LabelAt(w, label).border = border;
    }
    std::string InputDialog(std::string_view, std::string_view, std::string_view defaultText, int,
                            int) override {
        return std::string(defaultText);
    }

private:
    // WindowId 1 maps to windows[0], so the id's value must be 1 to 4; this indexing is unchecked.
    Window& At(WindowId w) { return windows[static_cast<int>(w) - 1]; }
    // Label numbers start at 1 and must run from 1 to LabelCount.
    Label& LabelAt(WindowId w, int label) { return At(w).labels[label - 1]; }
};

}  // namespace delkamo::testing
