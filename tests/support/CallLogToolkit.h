/*
 * Implements every Toolkit call as a text entry in calls: the verb, the window number and any
 * detail. Lines, printed texts, label state and window visibility are also kept in structured form
 * for direct checks. InputDialog takes answers from the front of the queue and throws OutOfAnswers
 * once the queue is empty. PrintText records each text at the position the latest
 * SetCurrentPosition set, starting from 0, 0.
 */
#pragma once

#include <charconv>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "run/Toolkit.h"

namespace delkamo::testing {

// A toolkit that records every call and answers dialogs from a script.
class CallLogToolkit : public Toolkit {
public:
    struct Line {
        WindowId window;
        float x1, y1, x2, y2;
        Colour colour;
    };
    struct Text {
        WindowId window;
        float x, y;
        std::string text;
    };
    // One label's accumulated state; any SetLabel call creates the entry, so a label given only a
    // font still appears, with textSet false.
    struct Label {
        std::string text;  // empty until set, like the "LabelN" of a fresh label
        bool textSet = false;
        std::string font;
        int points = 0;
        Colour colour;
        bool coloured = false;
        Border border = Border::None;
    };
    struct Dialog {
        std::string prompt, title, defaultText;
        int left, top;
    };

    std::vector<std::string> calls;  // every call in order, e.g. "caption 3 SIZIN DEGERLERINIZ"
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::map<std::pair<WindowId, int>, Label> labels;
    // Only windows that were shown or hidden appear here; a window never touched is absent, not
    // false.
    std::map<WindowId, bool> visible;
    std::deque<std::string> answers;  // the answers the dialogs get, in order
    std::vector<Dialog> dialogs;

    void Show(WindowId w) override {
        Log("show", w);
        visible[w] = true;
    }
    void Hide(WindowId w) override {
        Log("hide", w);
        visible[w] = false;
    }
    void SetCaption(WindowId w, std::string_view caption) override {
        Log("caption", w, std::string(caption));
    }
    void Clear(WindowId w) override { Log("clear", w); }
    void SetFont(WindowId w, std::string_view name, int points) override {
        Log("font", w, std::string(name) + " " + std::to_string(points));
    }
    void SetTextColour(WindowId w, Colour c) override { Log("textcolour", w, ColourText(c)); }
    void SetLineWidth(WindowId w, int pixels) override {
        Log("linewidth", w, std::to_string(pixels));
    }
    void SetUserScale(WindowId w, float left, float top, float right, float bottom) override {
        Log("scale", w,
            Number(left) + " " + Number(top) + " " + Number(right) + " " + Number(bottom));
    }
    void SetCurrentPosition(WindowId w, float x, float y) override {
        Log("position", w, Number(x) + " " + Number(y));
        // Remembered so that each later PrintText is stamped with this position.
        position_ = {x, y};
    }
    void PrintText(WindowId w, std::string_view text) override {
        Log("print", w, std::string(text));
        texts.push_back({w, position_.first, position_.second, std::string(text)});
    }
    void DrawLine(WindowId w, float x1, float y1, float x2, float y2, Colour c) override {
        Log("line", w);
        lines.push_back({w, x1, y1, x2, y2, c});
    }
    void SetDescription(WindowId w, std::string_view text) override {
        Log("description", w, std::string(text));
    }
    void SetLabelText(WindowId w, int label, std::string_view text) override {
        Log("labeltext", w, std::to_string(label) + " " + std::string(text));
        Label& l = labels[{w, label}];
        l.text = text;
        l.textSet = true;
    }
    void SetLabelFont(WindowId w, int label, std::string_view name, int points) override {
        Log("labelfont", w, std::to_string(label));
        labels[{w, label}].font = name;
        labels[{w, label}].points = points;
    }
    void SetLabelTextColour(WindowId w, int label, Colour c) override {
        Log("labelcolour", w, std::to_string(label));
        labels[{w, label}].colour = c;
        labels[{w, label}].coloured = true;
    }
    void SetLabelBorder(WindowId w, int label, Border border) override {
        Log("labelborder", w, std::to_string(label));
        labels[{w, label}].border = border;
    }
    std::string InputDialog(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int left, int top) override {
        // The dialog is logged by its title alone, with no window, and recorded before the answer
        // check, so a script that runs out still shows the dialog it stopped at.
        calls.push_back("dialog " + std::string(title));
        dialogs.push_back(
            {std::string(prompt), std::string(title), std::string(defaultText), left, top});
        if (answers.empty()) throw OutOfAnswers{};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Thrown when the run asks more than the script answers, so a test never loops forever.
    struct OutOfAnswers {};

    // The calls made so far that start with the given word, e.g. "labeltext".
    std::vector<std::string> CallsOf(std::string_view word) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            // A call matches only when the word is followed by a space, so asking for "label" does
            // not pick up "labeltext" entries.
            if (call.compare(0, word.size(), word) == 0 && call.size() > word.size() &&
                call[word.size()] == ' ') {
                found.push_back(call);
            }
        }
        return found;
    }

    // Shortest decimal text that reads back as the same float, independent of locale; for example
    // 2.5f gives "2.5" and 0.1f gives "0.1".
    static std::string Number(float value) {
        char buffer[32];
        auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return {buffer, end};
    }

private:
    void Log(const char* what, WindowId w, const std::string& detail = "") {
        // Windows appear as their integer value, and an empty detail adds no trailing space.
        std::string entry = std::string(what) + " " + std::to_string(static_cast<int>(w));
        if (!detail.empty()) entry += " " + detail;
        calls.push_back(entry);
    }
    static std::string ColourText(Colour c) {
        // Red, green and blue as comma-separated integers, for example "255,0,0".
        return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
    }

    std::pair<float, float> position_{0, 0};
};

}  // namespace delkamo::testing
