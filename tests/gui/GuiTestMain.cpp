#include <gtest/gtest.h>

#include <QApplication>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform warns on every raise(); those warnings say nothing about
// the program and would bury the test output.
void DropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("This plugin does not support"))) {
        qtHandler(type, context, text);
    }
}

}  // namespace

// The GUI tests need a QApplication; they run headless unless a platform is chosen.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtHandler = qInstallMessageHandler(DropOffscreenNoise);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
