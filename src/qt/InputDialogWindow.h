#pragma once

#include <QDialog>

class QLineEdit;

namespace delkamo {

// The modal input dialog: a prompt, a one-line field prefilled with the default
// text (selected, so that typing replaces it), OK (the default button, so Enter
// confirms) and Cancel. Escape and closing the window cancel. Ctrl+Q asks whether
// to end the run without a result; on yes the dialog closes as ended by the user.
// The field carries the prompt as its accessible name. Where the layout shrinks to
// fit the screen, the dialog's font and prompt width shrink with it.
// Object names: the dialog "InputDialog", its prompt "prompt", the field "answer",
// the buttons "ok" and "cancel".
class InputDialogWindow : public QDialog {
public:
    InputDialogWindow(const QString& prompt, const QString& title, const QString& defaultText);

    // The field's text when the user confirmed, the empty text otherwise.
    QString Answer() const;

    // Asks whether to end the run (unless the question is open already) and on yes
    // closes the dialog as ended by the user.
    void AskToEndRun();
    bool EndedByUser() const { return endedByUser_; }

private:
    QLineEdit* answer_;
    bool asking_ = false;
    bool endedByUser_ = false;
};

}  // namespace delkamo
