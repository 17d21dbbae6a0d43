#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "export/ClassImport.h"
#include "run/RunGrading.h"

namespace delkamo {

// --import SHEET --to FOLDER [--score-column C] [--id-column C] [--force]
struct ImportRequest {
    std::string sheet;
    std::string folder;
    ImportColumns columns;
    bool force = false;

    bool IsSet() const { return !sheet.empty(); }
};

// The files a run writes besides its result file; empty paths are not written.
struct ExportRequest {
    std::string csv;
    std::string csvStyle = "rfc4180";
    std::string summary;
    std::string chart;
    std::string chartInitial;
    std::string pdf;

    bool Any() const { return !csv.empty() || !summary.empty() || NeedsPainting(); }
    // The charts and the report are painted with Qt, which needs a GUI application.
    bool NeedsPainting() const { return !chart.empty() || !chartInitial.empty() || !pdf.empty(); }
};

// Makes a job folder from the sheet: one line on stdout naming the folder, one on
// stderr counting the empty score cells. Returns the exit status; a failure is told
// on stderr.
int RunImport(const ImportRequest& request);

// Throws Failure, before the run, when no file could be written at an export's path
// (a folder, a device, a read-only file, a missing folder, ...).
void CheckExportsWritable(const ExportRequest& request);

// Writes the exports of a finished run, after its result file; jobFile is the run's
// job file, empty for DELKAMO.TSK of the current folder. Throws Failure for an
// export that cannot be written or that would replace one of the run's own files.
void WriteExports(const ExportRequest& request, const GradingState& state,
                  const std::filesystem::path& jobFile);

// In a run without windows: a GUI application on the offscreen platform when the
// exports paint, for as long as the object lives; nothing otherwise.
class PaintingForExports {
public:
    explicit PaintingForExports(const ExportRequest& request);
    ~PaintingForExports();
    PaintingForExports(const PaintingForExports&) = delete;
    PaintingForExports& operator=(const PaintingForExports&) = delete;

private:
    struct Application;
    std::unique_ptr<Application> application_;
};

}  // namespace delkamo
