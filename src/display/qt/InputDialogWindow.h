#pragma once

#include <QDialog>

class QLineEdit;

namespace delkamo {

// The modal input dialog: a prompt, a one-line field prefilled with the default
// text (selected, so that typing replaces it), OK (the default button, so Enter
// confirms) and Cancel. Escape and closing the window cancel.
// Object names: the dialog "InputDialog", its prompt "prompt", the field "answer",
// the buttons "ok" and "cancel".
class InputDialogWindow : public QDialog {
public:
    InputDialogWindow(const QString& prompt, const QString& title, const QString& defaultText);

    // The field's text when the user confirmed, the empty text otherwise.
    QString Answer() const;

private:
    QLineEdit* answer_;
};

}  // namespace delkamo
