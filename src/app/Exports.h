#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/ExportTables.h"
#include "input/Readers.h"
#include "report/CompleteFile.h"
#include "run/RunGrading.h"

namespace delkamo {

// The files a run writes besides its result file; empty paths are not written.
struct ExportRequest {
    std::string csv;
    std::string csvStyle = "rfc4180";
    std::string summary;
    std::string chart;
    std::string chartInitial;
    std::string pdf;
    // The course's title in the exports; without it, the name of the sheet the job
    // folder was imported from. Empty: none.
    std::optional<std::string> title = {};
    std::string xlsx;
    std::string ods;

    bool Any() const {
        return !csv.empty() || !summary.empty() || !xlsx.empty() || !ods.empty() || NeedsPainting();
    }
    // The charts and the report are painted with Qt, which needs a GUI application.
    bool NeedsPainting() const { return !chart.empty() || !chartInitial.empty() || !pdf.empty(); }
};

// The same file, or one that the other's name will name once it is written.
bool NameOneFile(const std::filesystem::path& one, const std::filesystem::path& other);

// The exports of a run, their places checked once at start-up.
class ExportPlan {
public:
    // Throws Failure when no file could be written at an export's path (a folder, a
    // device, a read-only file, a missing folder, ...) or when two exports name one
    // file.
    explicit ExportPlan(const ExportRequest& request);

    // Throws Failure when an export names the job's result file or a file its run
    // reads; called once the job file is read, before any question.
    void RefuseTheJobsFiles(const JobPaths& paths) const;

    bool Any() const { return !exports_.empty(); }

    // What the exports show of a finished run, with the numbers and names of its job
    // folder and the course's title.
    ExportTables TablesOf(const GradingState& state) const;

    // Writes the exports of a finished run, after its result file. Throws Failure
    // for an export that cannot be written.
    void Write(const ExportTables& tables) const;

private:
    enum class Kind { Csv, Summary, Chart, ChartInitial, Pdf, Xlsx, Ods };
    struct Export {
        Kind kind;
        FileTarget target;
    };

    std::string csvStyle_;
    std::optional<std::string> title_;
    std::vector<Export> exports_;
};

// In a run without windows: a GUI application on the offscreen platform when the
// exports paint, for as long as the object lives; nothing otherwise.
class PaintingForExports {
public:
    // Throws Failure when the exports paint and the desktop library cannot be loaded.
    explicit PaintingForExports(const ExportRequest& request);
    PaintingForExports(const PaintingForExports&) = delete;
    PaintingForExports& operator=(const PaintingForExports&) = delete;

private:
    std::shared_ptr<void> application_;
};

}  // namespace delkamo
