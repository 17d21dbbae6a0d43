#include "QuestionAnswerer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace delkamo {

QuestionAnswerer::QuestionAnswerer(std::vector<Reply> script)
    : script_(script.begin(), script.end()) {
    qApp->installEventFilter(this);
}

QuestionAnswerer::~QuestionAnswerer() {
    qApp->removeEventFilter(this);
    if (!script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted question repl(ies) were not used";
    }
}

bool QuestionAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || watched->objectName() != QLatin1String("EndRunQuestion")) {
        return QObject::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    asked_.push_back((box->windowTitle() + ": " + box->text()).toStdString());
    Reply reply = Reply::No;
    if (script_.empty()) {
        ADD_FAILURE() << "no scripted reply left for the question \"" << asked_.back()
                      << "\"; answering it with no";
    } else {
        reply = script_.front();
        script_.pop_front();
    }
    const char* buttonName = reply == Reply::Yes ? "yes" : "no";
    // The click comes from the box's own event loop, once exec() runs.
    QMetaObject::invokeMethod(
        this,
        [box = QPointer<QMessageBox>(box), buttonName] {
            if (!box) return;
            auto* button = box->findChild<QPushButton*>(QLatin1String(buttonName));
            if (button == nullptr) {
                ADD_FAILURE() << "the question has no button " << buttonName;
                box->reject();
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        },
        Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

}  // namespace delkamo
