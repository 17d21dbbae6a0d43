#include <QApplication>
#include <iostream>

#include "Failure.h"
#include "display/qt/FailureMessage.h"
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
        delkamo::ShowFailureMessage(failure.what());
        return 1;
    }
    return 0;
}
