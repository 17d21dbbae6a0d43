/*
 * Answers the program's input dialogs from a script. An event filter on the whole application
 * catches the Show of each widget named InputDialog, records what it shows, and queues the answer
 * so that it runs inside the dialog's own event loop. Answers come off the front of the script
 * deque in the order the dialogs show. Each one runs its whileOpen hook, types its text, then
 * finishes with the chosen key, button or close. A missing field, button or answer fails the test
 * and still ends the dialog, so no test hangs.
 */
#include "DialogAnswerer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace delkamo {

namespace {

bool IsInputDialog(QObject* object, QEvent* event) {
    return event->type() == QEvent::Show && object->isWidgetType() &&
           object->objectName() == QLatin1String("InputDialog");
}

// The lone Backspace clears the field only because its default text is selected when the dialog
// opens.
void Type(QLineEdit& field, const std::string& text) {
    if (text.empty()) {
        QTest::keyClick(&field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(&field, QString::fromStdString(text));
    }
}

void Click(QDialog& dialog, const char* buttonName) {
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(buttonName));
    if (button == nullptr) {
        ADD_FAILURE() << "the dialog has no button " << buttonName;
        // Rejecting the dialog keeps a missing button from leaving it open forever.
        dialog.reject();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// A shortcut acts only in the active window, as the dialog is on a desktop.
void PressCtrlQ(QDialog& dialog) {
    // A failed wait is recorded, but the shortcut is still sent to whichever widget has focus in
    // the dialog.
    if (!QTest::qWaitForWindowActive(&dialog)) {
        ADD_FAILURE() << "the dialog did not become the active window";
    }
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Q, Qt::ControlModifier);
}

namespace {

void FinishDialog(QDialog& dialog, QLineEdit& field, Finish finish) {
    switch (finish) {
        case Finish::Enter:
            QTest::keyClick(&field, Qt::Key_Return);
            break;
        case Finish::Escape:
            QTest::keyClick(&field, Qt::Key_Escape);
            break;
        case Finish::Close:
            dialog.close();
            break;
        case Finish::OkButton:
            Click(dialog, "ok");
            break;
        case Finish::CancelButton:
            Click(dialog, "cancel");
            break;
        case Finish::CtrlQ:
            PressCtrlQ(dialog);
            break;
        case Finish::Nothing:
            break;
    }
}

}  // namespace

DialogAnswerer::DialogAnswerer(std::vector<ScriptedAnswer> script)
    : script_(script.begin(), script.end()) {
    qApp->installEventFilter(this);
}

DialogAnswerer::~DialogAnswerer() {
    qApp->removeEventFilter(this);
    if (!script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted dialog answer(s) were not used";
    }
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (IsInputDialog(watched, event)) {
        // The cast rests on the object name alone: any widget named InputDialog is taken to be a
        // QDialog.
        auto* dialog = static_cast<QDialog*>(watched);
        Record(*dialog);
        // The answer comes from the dialog's own event loop, once exec() runs.
        QMetaObject::invokeMethod(
            this,
            [this, dialog = QPointer<QDialog>(dialog)] {
                if (dialog) {
                    Answer(*dialog);
                }
            },
            Qt::QueuedConnection);
    }
    // The event is never consumed, so the dialog still shows normally.
    return QObject::eventFilter(watched, event);
}

void DialogAnswerer::Record(const QDialog& dialog) {
    const auto* prompt = dialog.findChild<QLabel*>(QStringLiteral("prompt"));
    const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("answer"));
    seen_.push_back({prompt ? prompt->text().toStdString() : std::string(),
                     dialog.windowTitle().toStdString(),
                     field ? field->text().toStdString() : std::string(), dialog.pos()});
}

void DialogAnswerer::Answer(QDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("answer"));
    if (field == nullptr) {
        ADD_FAILURE() << "the input dialog has no text field named answer";
        dialog.reject();
        return;
    }
    if (script_.empty()) {
        ADD_FAILURE() << "no scripted answer left for the dialog \"" << seen_.back().prompt
                      << "\"; answering it with Escape";
        FinishDialog(dialog, *field, Finish::Escape);
        return;
    }
    const ScriptedAnswer answer = script_.front();
    script_.pop_front();
    if (answer.whileOpen) {
        answer.whileOpen();
    }
    if (answer.typed) {
        Type(*field, *answer.typed);
    }
    FinishDialog(dialog, *field, answer.finish);
    // Visibility is checked right after the finish, in the same call, so these finishes must close
    // the dialog synchronously to count.
    if (answer.finish == Finish::Nothing || answer.finish == Finish::CtrlQ) {
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog \"" << seen_.back().prompt
                          << "\" stayed open; answering it with Escape";
            FinishDialog(dialog, *field, Finish::Escape);
        }
    }
}

}  // namespace delkamo
