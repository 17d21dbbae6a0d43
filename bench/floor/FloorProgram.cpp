#include <QApplication>
#include <QInputDialog>
#include <QWidget>

// The floor of start-up: a bare Qt Widgets program that opens one empty window and one
// modal input dialog, and nothing else. Whatever the program costs beyond it is its own.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("FLOOR WINDOW"));
    window.show();
    QInputDialog::getText(nullptr, QStringLiteral("FLOOR DIALOG"), QStringLiteral("ANSWER"));
    return 0;
}
