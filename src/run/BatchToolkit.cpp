/*
 * Builds the same answer sequence as DialogueAnswers, minus the trailing empty answer, and feeds
 * it to the dialogs of a run without windows. InputDialog recognises the end-of-run dialog by its
 * title and answers it with "" without using up an answer; every drawing call does nothing.
 */
#include "run/BatchToolkit.h"

#include <stdexcept>

#include "run/Dialogs.h"

namespace delkamo {

namespace {

constexpr const char* Yes = "E";
constexpr const char* No = "H";

}  // namespace

std::vector<std::string> DialogueAnswers(const BatchAnswers& choice) {
    // With the limits {"40", "85"} and no letter limits, the answers are H, 40, 85, H, E.
    if (choice.limits.empty()) return {Yes};
    std::vector<std::string> answers{No};
    answers.insert(answers.end(), choice.limits.begin(), choice.limits.end());
    if (!choice.letterLimits.empty()) {
        answers.push_back(Yes);
        answers.insert(answers.end(), choice.letterLimits.begin(), choice.letterLimits.end());
    }
    answers.push_back(No);
    answers.push_back(Yes);
    return answers;
}

BatchToolkit::BatchToolkit(std::vector<std::string> answers) : answers_(std::move(answers)) {}

std::string BatchToolkit::InputDialog(std::string_view prompt, std::string_view title,
                                      std::string_view, int, int) {
    // This check comes before AllAnswered, so the end-of-run box is answered even after every
    // answer has been used.
    if (title == EndOfRunTitle) return "";
    // Running out throws instead of reading past the vector; the prompt names the question that
    // had no answer.
    if (AllAnswered()) {
        throw std::logic_error("the dialogue asked more than the batch answers hold: " +
                               std::string(prompt));
    }
    return answers_[next_++];
}

}  // namespace delkamo
