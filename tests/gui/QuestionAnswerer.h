#pragma once

#include <QObject>
#include <deque>
#include <string>
#include <vector>

namespace delkamo {

enum class Reply {
    Yes,        // a click on the "yes" button
    No,         // a click on the "no" button
    KeyE,       // the key E, typed without Shift (e)
    KeyShiftE,  // the key E, typed with Shift (E)
    KeyH,       // the key H, typed without Shift (h)
    Return,     // the Return key
    Escape,     // the Escape key
};

// Answers the question whether to end the run (the message box "EndRunQuestion")
// from a script with a click on its "yes" or "no" button or a key typed where the
// keyboard focus is, and records each question's
// title and text. Like DialogAnswerer: a question with no reply left is a test failure
// and gets no; replies left unused at the end are a test failure too.
class QuestionAnswerer : public QObject {
public:
    explicit QuestionAnswerer(std::vector<Reply> script);
    ~QuestionAnswerer() override;

    // "title: text" of each question asked.
    const std::vector<std::string>& Asked() const { return asked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<Reply> script_;
    std::vector<std::string> asked_;
};

}  // namespace delkamo
