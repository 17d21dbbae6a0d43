// The entry of libdelkamo-desktop.so: its operations for the program (app/Desktop.h).
#include <QGuiApplication>

#include "app/Desktop.h"
#include "app/WindowRun.h"
#include "qt/ChartFile.h"
#include "qt/PdfReport.h"

namespace delkamo {

namespace {

void WriteChart(const FileTarget& target, const BandCounts& counts, int scaleCount,
                const char* title) {
    WriteChartFile(
        target, {.counts = counts, .scaleCount = scaleCount, .title = QString::fromLatin1(title)});
}

struct PaintingApplication {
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
