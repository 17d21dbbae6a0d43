/*
 * Asks in a modal question box with two named buttons whether to end the run; the result is true
 * only when the box was closed by clicking the yes button.
 */
#include "qt/EndRunQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace delkamo {

bool ConfirmEndOfRun(QWidget* parent) {
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("CIKIS"),
        QStringLiteral(
            "PROGRAMDAN CIKILSIN MI? SINIRLAR KABUL EDILMEDIKCE SONUC DOSYASI YAZILMAZ."),
        QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("EndRunQuestion"));
    QPushButton* yes = box.addButton(QStringLiteral("&EVET"), QMessageBox::YesRole);
    yes->setObjectName(QStringLiteral("yes"));
    QPushButton* no = box.addButton(QStringLiteral("&HAYIR"), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("no"));
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Escape clicks no, and any way of closing but the yes button gives false.
    return box.clickedButton() == yes;
}

}  // namespace delkamo
