/*
 * Shows the message in a modal critical box titled HATA, with its single OK button relabelled
 * TAMAM and the box named FailureMessage.
 */
#include "qt/FailureMessage.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace delkamo {

void ShowFailureMessage(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("HATA"), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("FailureMessage"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("TAMAM"));
    box.exec();
}

}  // namespace delkamo
