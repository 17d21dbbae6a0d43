// Importing a class of 999 students from a CSV sheet and from a workbook of the same
// rows, and refusing a one-column CSV sheet just under the 16 MB cap after reading
// only as far as a class can reach.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchClass.h"
#include "Failure.h"
#include "grading/Tables.h"
#include "sheet/ClassImport.h"
#include "support/TestFolders.h"

namespace delkamo::bench {

namespace {

const testing::TempFolder& Folder() {
    static const testing::TempFolder folder;
    return folder;
}

const std::string& CsvSheetPath() {
    static const std::string path =
        Folder().Write("sinav.csv", CsvSheetText(SheetRowsOf999())).string();
    return path;
}

const std::string& XlsxSheetPath() {
    static const std::string path =
        Folder().Write("sinav.xlsx", XlsxSheetBytes(SheetRowsOf999())).string();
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
