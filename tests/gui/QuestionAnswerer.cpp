/*
 * Installs an application-wide event filter that catches the show event of the message box named
 * EndRunQuestion. It records the box's title and text and takes the next scripted reply, or No
 * when the script is empty. It then queues that reply to run once the box's own event loop is
 * running. A reply is either a click on the button named "yes" or "no" or a key sent to the
 * focused widget.
 */
#include "QuestionAnswerer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace delkamo {

namespace {

// A missing button is a failure. The box is rejected so that the program, and the test, can go on.
void Click(QMessageBox& box, const char* buttonName) {
    auto* button = box.findChild<QPushButton*>(QLatin1String(buttonName));
    if (button == nullptr) {
        ADD_FAILURE() << "the question has no button " << buttonName;
        box.reject();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// A box that a key left open is a failure, and gets no, so that the test goes on.
constexpr int KeyAnswerLimitMilliseconds = 10000;

// The key goes where the keyboard is: to the box's focused button, as a typed key
// would.
void Type(QMessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Falls back to the box itself when none of its widgets has focus.
    QWidget* focused = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(focused, key, modifiers);
    // The timer uses the box as its context, so it is dropped if the box is destroyed first.
    QTimer::singleShot(KeyAnswerLimitMilliseconds, &box, [&box] {
        ADD_FAILURE() << "the key left the question open";
        box.reject();
    });
}

// Maps each Reply to a click on a named button or to a typed key, with Shift only for KeyShiftE.
void Answer(QMessageBox& box, Reply reply) {
    switch (reply) {
        case Reply::Yes:
            return Click(box, "yes");
        case Reply::No:
            return Click(box, "no");
        case Reply::KeyE:
            return Type(box, Qt::Key_E);
        case Reply::KeyShiftE:
            return Type(box, Qt::Key_E, Qt::ShiftModifier);
        case Reply::KeyH:
            return Type(box, Qt::Key_H);
        case Reply::Return:
            return Type(box, Qt::Key_Return);
        case Reply::Escape:
            return Type(box, Qt::Key_Escape);
    }
}

}  // namespace

// The script is copied into a deque so replies can be taken from the front in order.
QuestionAnswerer::QuestionAnswerer(std::vector<Reply> script)
    : script_(script.begin(), script.end()) {
    qApp->installEventFilter(this);
}

// Removes the filter before checking, so no question can arrive during destruction. Any replies
// left over are a failure.
QuestionAnswerer::~QuestionAnswerer() {
    qApp->removeEventFilter(this);
    if (!script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted question repl(ies) were not used";
    }
}

bool QuestionAnswerer::eventFilter(QObject* watched, QEvent* event) {
    // Only Show events of an object named EndRunQuestion are handled, and only if it is a
    // QMessageBox.
    if (event->type() != QEvent::Show || watched->objectName() != QLatin1String("EndRunQuestion")) {
        return QObject::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    asked_.push_back((box->windowTitle() + ": " + box->text()).toStdString());
    // No is the reply used when the script has run out.
    Reply reply = Reply::No;
    if (script_.empty()) {
        ADD_FAILURE() << "no scripted reply left for the question \"" << asked_.back()
                      << "\"; answering it with no";
    } else {
        reply = script_.front();
        script_.pop_front();
    }
    // The answer comes from the box's own event loop, once exec() runs.
    QMetaObject::invokeMethod(
        this,
        [box = QPointer<QMessageBox>(box), reply] {
            if (box) Answer(*box, reply);
        },
        Qt::QueuedConnection);
    // The event is always passed on and never consumed.
    return QObject::eventFilter(watched, event);
}

}  // namespace delkamo
