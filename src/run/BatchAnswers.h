#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "run/Questions.h"

namespace delkamo {

// How a run without windows answers the dialogue, from the command line.
struct BatchChoice {
    // The F and AA limits as typed; none: the proposal is accepted.
    std::vector<std::string> limits;
    // The seven letter limits AA .. DD as typed, 0 keeping an entry; none: no change.
    std::vector<std::string> letterLimits;
};

// The answers, in order, that a teacher would type to the dialogue for the same
// choice, the last one confirming the end-of-run box: "E", ""; or "H", F, AA, "H",
// "E", ""; or "H", F, AA, "E", the seven letter limits, "H", "E", "".
std::vector<std::string> DialogueAnswers(const BatchChoice& choice);

// The questions of a run without windows: each dialog gets the next of the answers,
// as typed text, so that the run's own dialogs read them. Throws std::logic_error
// when the dialogue asks more than the answers hold.
class BatchAnswers : public Questions {
public:
    explicit BatchAnswers(std::vector<std::string> answers);

    std::string InputDialog(std::string_view prompt, std::string_view title,
                            std::string_view defaultText, int leftTwips, int topTwips) override;

    // True once every answer was given.
    bool AllAnswered() const { return next_ == answers_.size(); }

private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

}  // namespace delkamo
