#pragma once

#include <QObject>
#include <QPoint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace delkamo {

// Answers the program's modal input dialogs (the QDialog named "InputDialog") from
// a script, as a user would, without sleeping. Create it before the code that
// opens the dialogs; as each dialog shows, it records what the dialog shows and,
// once the dialog's own event loop runs, plays the next scripted answer:
//
//   DialogAnswerer answerer({{"E", Finish::Enter}, {KeepDefault, Finish::Escape}});
//   std::string answer = toolkit.InputDialog(...);   // or a whole run of dialogs
//   EXPECT_EQ(answerer.Seen().at(0).prompt, "...");
//
// A dialog for which no answer is left is a test failure and is answered with
// Escape, so a test never hangs; answers still unused when the answerer is
// destroyed are a test failure too.

enum class Finish {
    Enter,         // the Return key in the text field
    Escape,        // the Escape key in the text field
    Close,         // the window is closed, as with its close button
    OkButton,      // a click on OK
    CancelButton,  // a click on Cancel
    // These two must end the dialog; one left open is a test failure and gets Escape.
    CtrlQ,    // Ctrl+Q in the dialog: the question whether to end the run opens
    Nothing,  // no key: the dialog was ended while open (see whileOpen)
};

inline constexpr std::nullopt_t KeepDefault = std::nullopt;

struct ScriptedAnswer {
    // Typed over the selected default text; an empty text clears the field.
    std::optional<std::string> typed;
    Finish finish = Finish::Enter;
    // Runs while the dialog is open, before it is answered: to look at the program then.
    std::function<void()> whileOpen = {};
};

// What a dialog showed when it opened; position is its frame's top left corner.
struct SeenDialog {
    std::string prompt;
    std::string title;
    std::string defaultText;
    QPoint position;
};

// Presses Ctrl+Q in the open dialog.
void PressCtrlQ(QDialog& dialog);

class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(std::vector<ScriptedAnswer> script);
    ~DialogAnswerer() override;

    const std::vector<SeenDialog>& Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Record(const QDialog& dialog);
    void Answer(QDialog& dialog);

    std::deque<ScriptedAnswer> script_;
    std::vector<SeenDialog> seen_;
};

}  // namespace delkamo
