/*
 * Turns an export request into a checked list of output files and writes each one from the tables
 * gathered out of a grading state. Outputs that name the same file as each other, or as a file the
 * run reads or writes, are refused with a Failure. Text formats are written here, spreadsheets get
 * their bytes from Sheets(), and charts and the PDF go through the desktop library.
 * PaintingForExports holds an offscreen painting application for as long as those drawn exports
 * need one.
 */
#include "app/Exports.h"

#include <string_view>

#include "Failure.h"
#include "app/Desktop.h"
#include "app/Sheets.h"
#include "export/ResultsCsv.h"
#include "export/Summary.h"
#include "input/NamesFile.h"
#include "input/NumbersFile.h"
#include "input/ShownText.h"
#include "qt/ChartFile.h"
#include "qt/PdfReport.h"
#include "run/ExportTablesOfRun.h"
#include "run/RecordOfRun.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

fs::path RunFolder(const GradingState& state) {
    std::error_code ignored;
    const fs::path folder =
        state.paths.folder.empty() ? fs::current_path(ignored) : state.paths.folder;
    return fs::absolute(folder, ignored);
}

[[noreturn]] void RefuseRunFile(const FileTarget& target, std::string_view runFileTitle,
                                const fs::path& runFile) {
    throw Failure("CIKTI DOSYASI CALISMANIN KENDI DOSYASININ YERINE YAZILAMAZ: " +
                  Printable(target.ShownPath()) + " (" + std::string(runFileTitle) + " " +
                  Printable(runFile.string()) + ")");
}

// The title given, or the name of the sheet the job folder was imported from without
// its extension.
std::string ReportTitle(const std::optional<std::string>& given, const JobPaths& paths) {
    if (given) return *given;
    // For example, a sourceSheet of "marks/class.xlsx" gives "class"; an empty sourceSheet gives
    // an empty title.
    return paths.sourceSheet.empty() ? std::string() : fs::path(paths.sourceSheet).stem().string();
}

}  // namespace

bool NameOneFile(const fs::path& one, const fs::path& other) {
    // When NameTheSameFile says no, both paths are made absolute and weakly canonical, so that
    // files not yet written still match by their normalised names, as "a/../out.csv" and "out.csv"
    // do.
    if (NameTheSameFile(one, other)) return true;
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(one, ignored), ignored) ==
           fs::weakly_canonical(fs::absolute(other, ignored), ignored);
}

ExportPlan::ExportPlan(const ExportRequest& request)
    : csvStyle_(request.csvStyle), title_(request.title) {
    // Each non-empty request path becomes one export, in this fixed order. A path that names the
    // same file as an earlier export throws, so no two outputs share a file.
    for (const auto& [path, kind, title] :
         {std::tuple{&request.csv, Kind::Csv, CsvFileTitle},
          {&request.summary, Kind::Summary, SummaryFileTitle},
          {&request.chart, Kind::Chart, ChartFileTitle},
          {&request.chartInitial, Kind::ChartInitial, ChartFileTitle},
          {&request.pdf, Kind::Pdf, PdfFileTitle},
          {&request.xlsx, Kind::Xlsx, XlsxFileTitle},
          {&request.ods, Kind::Ods, OdsFileTitle}}) {
        if (path->empty()) continue;
        FileTarget target(*path, *path, title);
        for (const Export& other : exports_) {
            if (NameOneFile(other.target.ReplacedPath(), target.ReplacedPath())) {
                throw Failure("IKI CIKTI AYNI DOSYAYA YAZILAMAZ: " +
                              Printable(other.target.ShownPath()) + " VE " + Printable(*path));
            }
        }
        exports_.push_back({kind, std::move(target)});
    }
}

void ExportPlan::RefuseTheJobsFiles(const JobPaths& paths) const {
    const fs::path result = InFolder(paths.folder, paths.resultFilePath);
    // Each export is compared with the result file in the job folder, the course record and every
    // file the run reads; the first match throws.
    for (const Export& e : exports_) {
        if (NameOneFile(e.target.ReplacedPath(), result)) {
            RefuseRunFile(e.target, "SONUC DOSYASI", result);
        }
        if (const std::string record = CourseRecordPath(paths);
            NameOneFile(e.target.ReplacedPath(), record)) {
            RefuseRunFile(e.target, "DERS KAYDI", record);
        }
        for (const RunInput& input : FilesTheRunReads(paths)) {
            if (NameOneFile(e.target.ReplacedPath(), input.path)) {
                RefuseRunFile(e.target, input.title, input.path);
            }
        }
    }
}

ExportTables ExportPlan::TablesOf(const GradingState& state) const {
    const fs::path folder = RunFolder(state);
    // Student numbers and names are both read from the absolute run folder, which is also passed
    // to CollectExportTables as text.
    ExportTables tables = CollectExportTables(
        state, ReadStudentNumbers(folder, state.read.scores.N()), folder.string());
    tables.title = ReportTitle(title_, state.paths);
    AttachStudentNames(tables, ReadStudentNames(folder, state.read.scores.N()));
    return tables;
}

void ExportPlan::Write(const ExportTables& tables) const {
    for (const Export& e : exports_) {
        // Exports are written one after another in plan order, so a throw leaves the later files
        // unwritten.
        switch (e.kind) {
            case Kind::Csv:
                WriteCompleteFile(e.target, ResultsCsv(tables, CsvStyleNamed(csvStyle_)));
                break;
            case Kind::Summary:
                WriteCompleteFile(e.target, SummaryText(tables));
                break;
            case Kind::Chart:
                Desktop().writeChartFile(e.target, tables.accepted.counts, tables.ChartScale(),
                                         AcceptedChartTitle);
                break;
            // ChartInitial draws the proposed counts where Chart draws the accepted ones, and both
            // use the same scale.
            case Kind::ChartInitial:
                Desktop().writeChartFile(e.target, tables.proposed.counts, tables.ChartScale(),
                                         ProposedChartTitle);
                break;
            case Kind::Pdf:
                Desktop().writePdfReport(e.target, tables);
                break;
            case Kind::Xlsx:
                WriteCompleteFile(e.target, Sheets().xlsxBytes(ResultWorkbook(tables)));
                break;
            case Kind::Ods:
                WriteCompleteFile(e.target, Sheets().odsBytes(ResultWorkbook(tables)));
                break;
        }
    }
}

PaintingForExports::PaintingForExports(const ExportRequest& request) {
    // The desktop library loads only when painting is needed. startPainting gives null when a Qt
    // application already exists; otherwise the held pointer keeps the offscreen application alive
    // while this object lives.
    if (request.NeedsPainting()) application_ = Desktop().startPainting();
}

}  // namespace delkamo
