// Writing the result file of 999 scores as the output stage does (the file opened,
// the body and the closing notice written, the file committed), beside its floor: the
// same bytes put into a file in the same folder with one buffered write.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "BenchClass.h"
#include "support/TestFolders.h"
#include "grading/Bands.h"
#include "report/Report.h"

namespace delkamo::bench {

namespace {

namespace fs = std::filesystem;

const testing::TempFolder& Folder() {
    static const testing::TempFolder folder;
    return folder;
}

// The tables the output stage writes from, for the proposal accepted at once.
struct Output {
    StudentLetters letters;
    BandCounts counts;
    double initialClassAverage = 0;
};

Output MakeOutput() {
    const BenchClass& c = ClassOf999();
    Output output;
    CountGradeBands(c.scores, c.table, output.counts);
    output.initialClassAverage = ClassAverage(output.counts, c.scores.N());
    AssignLetters(c.scores, c.table, output.letters);
    return output;
}

void WriteTheResultFile(const std::string& path, const Output& output) {
    const BenchClass& c = ClassOf999();
    ResultFile file(path);
    WriteResultFile(file, {.scores = c.scores,
                           .letters = output.letters,
                           .letterTable = TheLetterTable,
                           .boundaries = c.table,
                           .counts = output.counts,
                           .initialClassAverage = output.initialClassAverage,
                           .workingClassAverage = 0});
    WriteReportTrailer(file);
    file.Commit();
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ResultFileWrite(benchmark::State& state) {
    const Output output = MakeOutput();
    const std::string path = (Folder().path / "SONUC.TXT").string();
    for (auto _ : state) WriteTheResultFile(path, output);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(ResultFileWrite);

void ResultFileFloor(benchmark::State& state) {
    const fs::path written = Folder().path / "SONUC-FLOOR-SOURCE.TXT";
    WriteTheResultFile(written.string(), MakeOutput());
    const std::string bytes = ReadBytes(written);
    const std::string path = (Folder().path / "FLOOR.TXT").string();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ResultFileFloor);

}  // namespace

}  // namespace delkamo::bench
