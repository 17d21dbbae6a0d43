#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "Failure.h"
#include "display/qt/QtToolkit.h"
#include "run/RunGrading.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    delkamo::QtToolkit toolkit;
    try {
        delkamo::RunGrading(toolkit);
    } catch (const delkamo::Failure& failure) {
        std::cerr << "delkamo: " << failure.what() << '\n';
        QMessageBox::critical(nullptr, "DELKAMO HATA", QString::fromUtf8(failure.what()));
        return 1;
    }
    return 0;
}
