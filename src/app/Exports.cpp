#include "app/Exports.h"

#include <QGuiApplication>
#include <iostream>
#include <string_view>
#include <utility>
#include <vector>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "display/qt/ChartFile.h"
#include "display/qt/PdfReport.h"
#include "export/CompleteFile.h"
#include "export/ExportTables.h"
#include "export/JobFolder.h"
#include "export/ResultsCsv.h"
#include "export/Summary.h"
#include "report/CompleteWrite.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

fs::path RunFolder(const GradingState& state) {
    std::error_code ignored;
    const fs::path folder =
        state.paths.folder.empty() ? fs::current_path(ignored) : state.paths.folder;
    return fs::absolute(folder, ignored);
}

// The files the run read or wrote, which no export may replace.
std::vector<fs::path> RunFiles(const GradingState& state, const fs::path& jobFile) {
    const fs::path folder = RunFolder(state);
    return {jobFile.empty() ? folder / JobFileName : jobFile,
            InFolder(state.paths.folder, state.paths.scoreFilePath),
            InFolder(state.paths.folder, state.paths.resultFilePath), folder / NumbersFileName};
}

void RejectRunFile(const std::string& path, const std::vector<fs::path>& runFiles) {
    for (const fs::path& runFile : runFiles) {
        std::error_code ignored;
        if (fs::equivalent(path, runFile, ignored)) {
            throw Failure("CIKTI DOSYASI CALISMANIN KENDI DOSYASININ YERINE YAZILAMAZ: " + path);
        }
    }
}

// Each export the request names, with the title its messages give it.
std::vector<std::pair<std::string, std::string_view>> RequestedFiles(const ExportRequest& request) {
    std::vector<std::pair<std::string, std::string_view>> files;
    for (const auto& [path, title] : {std::pair{&request.csv, CsvFileTitle},
                                      {&request.summary, SummaryFileTitle},
                                      {&request.chart, ChartFileTitle},
                                      {&request.chartInitial, ChartFileTitle},
                                      {&request.pdf, PdfFileTitle}}) {
        if (!path->empty()) files.emplace_back(*path, title);
    }
    return files;
}

void RejectRunFiles(const ExportRequest& request, const std::vector<fs::path>& runFiles) {
    for (const auto& [path, title] : RequestedFiles(request)) RejectRunFile(path, runFiles);
}

}  // namespace

int RunImport(const ImportRequest& request) {
    try {
        const ImportedClass imported = ReadClassSheet(request.sheet, request.columns);
        WriteJobFolder(request.folder, imported, request.sheet,
                       request.force ? Existing::Replace : Existing::Keep);
        std::cout << "GOREV KLASORU HAZIRLANDI: " << request.folder << " ("
                  << imported.scores.size() << " OGRENCI)\n";
        if (imported.absentees > 0) {
            std::cerr << "delkamo: " << imported.absentees
                      << " OGRENCININ NOTU BOS, 0 OLARAK YAZILDI (SINAVA GIRMEDI)\n";
        }
        return ExitWritten;
    } catch (const Failure& failure) {
        std::cerr << "delkamo: " << failure.what() << '\n';
        return ExitFailure;
    }
}

void CheckExportsWritable(const ExportRequest& request) {
    for (const auto& [path, title] : RequestedFiles(request)) CheckWritable(path, path, title);
}

void WriteExports(const ExportRequest& request, const GradingState& state,
                  const fs::path& jobFile) {
    if (!request.Any()) return;
    RejectRunFiles(request, RunFiles(state, jobFile));
    const fs::path folder = RunFolder(state);
    const ExportTables tables = CollectExportTables(
        state, ReadStudentNumbers(folder, state.read.scores.N()), folder.string());
    if (!request.csv.empty()) {
        WriteCompleteFile(request.csv, ResultsCsv(tables, CsvStyleNamed(request.csvStyle)),
                          CsvFileTitle, Existing::Replace);
    }
    if (!request.summary.empty()) {
        WriteCompleteFile(request.summary, SummaryText(tables), SummaryFileTitle, Existing::Replace);
    }
    if (!request.chart.empty()) {
        WriteChartFile(request.chart, state.counts, QStringLiteral("KABUL EDILEN NOT DAGILIMI"));
    }
    if (!request.chartInitial.empty()) {
        WriteChartFile(request.chartInitial, state.initialCounts,
                       QStringLiteral("BASLANGIC NOT DAGILIMI"));
    }
    if (!request.pdf.empty()) WritePdfReport(request.pdf, tables);
}

struct PaintingForExports::Application {
    int argc = 1;
    char name[8] = "delkamo";
    char* argv[2] = {name, nullptr};
    QGuiApplication application{argc, argv};
};

PaintingForExports::PaintingForExports(const ExportRequest& request) {
    if (!request.NeedsPainting() || QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<Application>();
}

PaintingForExports::~PaintingForExports() = default;

}  // namespace delkamo
