/*
 * Builds the answers a teacher would type for a batch choice, then hands them out one by one as
 * InputDialog replies, ignoring the title, the default text and the position. The end-of-run box
 * also takes one of the answers, an empty string.
 */
#include "run/BatchAnswers.h"

#include <stdexcept>

namespace delkamo {

namespace {

constexpr const char* Yes = "E";
constexpr const char* No = "H";
constexpr const char* EndOfRunConfirmed = "";

}  // namespace

std::vector<std::string> DialogueAnswers(const BatchChoice& choice) {
    // No limits means the proposal is accepted: "E", then the empty answer that confirms the
    // end-of-run box.
    if (choice.limits.empty()) return {Yes, EndOfRunConfirmed};
    std::vector<std::string> answers{No};
    answers.insert(answers.end(), choice.limits.begin(), choice.limits.end());
    if (!choice.letterLimits.empty()) {
        answers.push_back(Yes);
        answers.insert(answers.end(), choice.letterLimits.begin(), choice.letterLimits.end());
    }
    // The same closing answers follow whether or not letter limits were given, for example H, 40,
    // 85, H, E, "" for the limits 40 and 85.
    answers.insert(answers.end(), {No, Yes, EndOfRunConfirmed});
    return answers;
}

BatchAnswers::BatchAnswers(std::vector<std::string> answers) : answers_(std::move(answers)) {}

std::string BatchAnswers::InputDialog(std::string_view prompt, std::string_view, std::string_view,
                                      int, int) {
    // Running out throws instead of reading past the vector, and the prompt is named so the
    // unanswered question can be found.
    if (AllAnswered()) {
        throw std::logic_error("the dialogue asked more than the batch answers hold: " +
                               std::string(prompt));
    }
    return answers_[next_++];
}

}  // namespace delkamo
