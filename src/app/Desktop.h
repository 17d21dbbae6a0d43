#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "export/ExportTables.h"
#include "grading/Tables.h"
#include "report/CompleteFile.h"

namespace delkamo {

// What only a run with windows or drawn exports needs, and with it every use of Qt:
// the Qt layer, the windowed run and the painting of the exports live in the library
// libdelkamo-desktop.so, which the program loads when a run first needs one of these,
// so that a run without them starts without Qt.
struct DesktopOperations {
    // RunWithWindows (app/WindowRun.h).
    int (*runWithWindows)(int argc, char** argv, const CommandLine& commandLine);
    // WriteChartFile (qt/ChartFile.h) of an ExportChart (qt/ExportChart.h), the title in
    // ASCII.
    void (*writeChartFile)(const FileTarget& target, const BandCounts& counts, int scaleCount,
                           const char* title);
    // WritePdfReport (qt/PdfReport.h).
    void (*writePdfReport)(const FileTarget& target, const ExportTables& tables);
    // A GUI application on the offscreen platform for as long as the result is held,
    // when no Qt application exists, with Qt's own messages kept off stderr; nothing
    // otherwise.
    std::shared_ptr<void> (*startPainting)();
};

// The function of the library that gives its operations, with C linkage.
inline constexpr const char* DesktopEntryName = "delkamo_desktop_operations";

// The operations of the desktop library, loaded on the first call (see LoadModule in
// app/Module.h). Throws Failure when the library cannot be loaded.
const DesktopOperations& Desktop();

// Runs the program in its windows through the desktop library; tells on stderr when
// the library cannot be loaded. Returns the exit status.
int StartWindowRun(int argc, char** argv, const CommandLine& commandLine);

}  // namespace delkamo
