// Importing a class of 999 students from a CSV sheet and from a workbook of the same
// rows, and refusing a one-column CSV sheet just under the 16 MB cap after reading
// only as far as a class can reach.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchClass.h"
#include "Failure.h"
#include "export/WorkbookFiles.h"
#include "grading/Tables.h"
#include "sheet/ClassImport.h"
#include "support/TestFolders.h"

namespace delkamo::bench {

namespace {

const testing::TempFolder& Folder() {
    static const testing::TempFolder folder;
    return folder;
}

// The 999 students as a spreadsheet saves them: number, name, score.
std::vector<std::vector<WorkbookCell>> StudentRows() {
    using Kind = WorkbookCell::Kind;
    std::vector<std::vector<WorkbookCell>> rows{{{.kind = Kind::Text, .text = "Numara"},
                                                 {.kind = Kind::Text, .text = "Ad Soyad"},
                                                 {.kind = Kind::Text, .text = "Sinav"}}};
    const std::vector<double> scores = ScoresOf999();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        rows.push_back({{.kind = Kind::Text, .text = "0210" + std::to_string(1000 + i)},
                        {.kind = Kind::Text, .text = "Ogrenci " + std::to_string(i + 1)},
                        {.kind = Kind::Number, .number = scores[i], .decimals = 1}});
    }
    return rows;
}

std::string CsvOf(const std::vector<std::vector<WorkbookCell>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += (c > 0 ? ";" : "") + (row[c].kind == WorkbookCell::Kind::Number
                                              ? std::to_string(row[c].number)
                                              : row[c].text);
        }
        text += "\r\n";
    }
    return text;
}

const std::string& CsvSheetPath() {
    static const std::string path = Folder().Write("sinav.csv", CsvOf(StudentRows())).string();
    return path;
}

const std::string& XlsxSheetPath() {
    static const std::string path =
        Folder()
            .Write("sinav.xlsx", XlsxBytes({WorkbookSheet{.name = "SINAV", .rows = StudentRows()}}))
            .string();
    return path;
}

// 2.1 million one-score lines: far more students than a class holds.
const std::string& HugeCsvPath() {
    static const std::string path =
        Folder()
            .Write("buyuk.csv", testing::Repeated("55\r\n", 16 * 1024 * 1024 / 4 - 16))
            .string();
    return path;
}

// Both sheets give the same class, so that the two imports do the same work.
bool SameClassFromBoth() {
    const ImportedClass csv = ReadClassSheet(CsvSheetPath(), {});
    const ImportedClass xlsx = ReadClassSheet(XlsxSheetPath(), {});
    return csv.scores.size() == static_cast<std::size_t>(ScoreList::Capacity) &&
           csv.scores == xlsx.scores && csv.numbers == xlsx.numbers && csv.names == xlsx.names &&
           csv.absentees == xlsx.absentees;
}

void ImportCsv(benchmark::State& state) {
    if (!SameClassFromBoth()) state.SkipWithError("the two sheets give different classes");
    for (auto _ : state) benchmark::DoNotOptimize(ReadClassSheet(CsvSheetPath(), {}));
}
BENCHMARK(ImportCsv);

void ImportXlsx(benchmark::State& state) {
    if (!SameClassFromBoth()) state.SkipWithError("the two sheets give different classes");
    for (auto _ : state) benchmark::DoNotOptimize(ReadClassSheet(XlsxSheetPath(), {}));
}
BENCHMARK(ImportXlsx);

void RefuseHugeCsv(benchmark::State& state) {
    for (auto _ : state) {
        try {
            ReadClassSheet(HugeCsvPath(), {});
            state.SkipWithError("the sheet was not refused");
        } catch (const Failure&) {
        }
    }
}
BENCHMARK(RefuseHugeCsv);

}  // namespace

}  // namespace delkamo::bench
