// The entry of libdelkamo-desktop.so: its operations for the program (app/Desktop.h).
#include <QGuiApplication>

#include "app/Desktop.h"
#include "app/WindowRun.h"
#include "qt/ChartFile.h"
#include "qt/ExportChart.h"
#include "qt/PdfReport.h"

namespace delkamo {

namespace {

void WriteChart(const FileTarget& target, const BandCounts& counts, int scaleCount,
                const char* title) {
    WriteChartFile(
        target, {.counts = counts, .scaleCount = scaleCount, .title = QString::fromLatin1(title)});
}

QtMessageHandler qtHandler = nullptr;

void PassOnlyFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) qtHandler(type, context, text);
}

// Keeps Qt's own messages (such as its warnings about XDG_RUNTIME_DIR under su, ssh or
// cron) off a run without windows, whose stderr holds only the program's lines; a
// fatal one still says why the program aborts.
class QtMessagesKeptOff {
public:
    QtMessagesKeptOff() { qtHandler = qInstallMessageHandler(PassOnlyFatal); }
    ~QtMessagesKeptOff() { qInstallMessageHandler(qtHandler); }
    QtMessagesKeptOff(const QtMessagesKeptOff&) = delete;
    QtMessagesKeptOff& operator=(const QtMessagesKeptOff&) = delete;
};

struct PaintingApplication {
    QtMessagesKeptOff quiet;  // before the application, whose start may warn
    int argc = 1;
    char name[8] = "delkamo";
    char* argv[2] = {name, nullptr};
    QGuiApplication application{argc, argv};
};

std::shared_ptr<void> StartPainting() {
    if (QCoreApplication::instance()) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_shared<PaintingApplication>();
}

constexpr DesktopOperations Operations{.runWithWindows = RunWithWindows,
                                       .writeChartFile = WriteChart,
                                       .writePdfReport = WritePdfReport,
                                       .startPainting = StartPainting};

}  // namespace

}  // namespace delkamo

extern "C" __attribute__((visibility("default"))) const delkamo::DesktopOperations*
delkamo_desktop_operations() {
    return &delkamo::Operations;
}
