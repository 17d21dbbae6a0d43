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

// The GUI tests need a QApplication. They run headless on a laptop screen of
// 1366x768 unless another platform, or the offscreen one with options, is chosen.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" DELKAMO_TEST_SCREEN);
    }
    qtHandler = qInstallMessageHandler(DropOffscreenNoise);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
