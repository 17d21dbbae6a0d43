#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/Toolkit.h"

namespace delkamo {

// How a run without windows answers the dialogue, from the command line.
struct BatchAnswers {
    // The F and AA limits as typed; none: the proposal is accepted.
    std::vector<std::string> limits;
    // The seven letter limits AA .. DD as typed, 0 keeping an entry; none: no change.
    std::vector<std::string> letterLimits;
};

// The answers, in order, that a teacher would type to the dialogue for the same
// choice: "E"; or "H", F, AA, "H", "E"; or "H", F, AA, "E", the seven letter
// limits, "H", "E".
std::vector<std::string> DialogueAnswers(const BatchAnswers& answers);

// The toolkit of a run without windows: it draws nothing and answers each dialog
// with the next of its answers, as typed text, so that the run's own dialogs read
// them. The end-of-run box is not shown. Throws std::logic_error when the dialogue
// asks more than the answers hold.
class BatchToolkit : public Toolkit {
public:
    explicit BatchToolkit(std::vector<std::string> answers);

    void Show(WindowId) override {}
    void Hide(WindowId) override {}
    void SetCaption(WindowId, std::string_view) override {}

    void Clear(WindowId) override {}
    void SetFont(WindowId, std::string_view, int) override {}
    void SetTextColour(WindowId, Colour) override {}
    void SetLineWidth(WindowId, int) override {}
    void SetUserScale(WindowId, float, float, float, float) override {}
    void SetCurrentPosition(WindowId, float, float) override {}
    void PrintText(WindowId, std::string_view) override {}
    void DrawLine(WindowId, float, float, float, float, Colour) override {}

    void SetLabelText(WindowId, int, std::string_view) override {}
    void SetLabelFont(WindowId, int, std::string_view, int) override {}
    void SetLabelTextColour(WindowId, int, Colour) override {}
    void SetLabelBorder(WindowId, int, Border) override {}

    std::string InputDialog(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int leftTwips, int topTwips) override;

    // True once every answer was given.
    bool AllAnswered() const { return next_ == answers_.size(); }

private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

}  // namespace delkamo
