// Writing the result file of 999 scores through the run's output stage (the letters
// given, the file opened, the body and the closing notice written, the file committed),
// beside its floor: the same bytes put into a file in the same folder with one buffered
// write.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchClass.h"
#include "grading/Bands.h"
#include "run/RunGrading.h"
#include "support/StateToolkit.h"
#include "support/TestFolders.h"

namespace delkamo::bench {

namespace {

namespace fs = std::filesystem;

const testing::TempFolder& Folder() {
    static const testing::TempFolder folder;
    return folder;
}

// The run's state when the teacher accepts the proposal at once, as start-up leaves it:
// the bands counted under the proposed table, the initial class average computed.
GradingState AcceptedAtOnce(const std::string& resultFilePath) {
    GradingState state = ClassOf999();
    state.paths.resultFilePath = resultFilePath;
    CountGradeBands(state.read.scores, state.table, state.counts);
    state.initialClassAverage = ClassAverage(state.counts, state.read.scores.N());
    return state;
}

void ResultFileWrite(benchmark::State& state) {
    const std::string path = (Folder().path / "SONUC.TXT").string();
    GradingState run = AcceptedAtOnce(path);
    testing::StateToolkit toolkit;
    for (auto _ : state) WriteResults(toolkit, &toolkit, run);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(ResultFileWrite);

void ResultFileFloor(benchmark::State& state) {
    const fs::path written = Folder().path / "SONUC-FLOOR-SOURCE.TXT";
    GradingState run = AcceptedAtOnce(written.string());
    testing::StateToolkit toolkit;
    WriteResults(toolkit, &toolkit, run);
    const std::string bytes = testing::ReadFileBytes(written);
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
