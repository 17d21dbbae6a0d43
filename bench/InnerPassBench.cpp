// One inner pass of the dialogue at 999 scores, as the run makes it, and each of its
// parts, beside the floor: a bare loop that puts the same 999 scores into eight bands.

#include <benchmark/benchmark.h>

#include "BenchClass.h"
#include "display/Chart.h"
#include "display/Panels.h"
#include "grading/Bands.h"
#include "grading/Boundaries.h"
#include "run/RunGrading.h"
#include "support/StateToolkit.h"

namespace delkamo::bench {

namespace {

// The least any count of the bands costs: each score walks up the ascending limits
// B(2) .. B(8) to its band.
void BandFloor(benchmark::State& state) {
    const ScoreList& scores = ClassOf999().read.scores;
    const BoundaryTable& table = ClassOf999().table;
    for (auto _ : state) {
        std::array<int, BandCount> counts{};
        for (int i = 1; i <= scores.N(); ++i) {
            const double x = scores.X(i);
            int band = 0;
            while (band < BandCount - 1 && x >= table.entries[band + 1]) ++band;
            ++counts[band];
        }
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(BandFloor);

void InnerPass(benchmark::State& state) {
    GradingState run = ClassOf999();
    testing::StateToolkit toolkit;
    for (auto _ : state) {
        delkamo::InnerPass(&toolkit, run);
        benchmark::DoNotOptimize(toolkit.windows);
    }
}
BENCHMARK(InnerPass);

void CountGradeBandsPart(benchmark::State& state) {
    const GradingState& c = ClassOf999();
    BandCounts counts;
    for (auto _ : state) {
        CountGradeBands(c.read.scores, c.table, counts);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(CountGradeBandsPart);

void CountAtLimitsPart(benchmark::State& state) {
    const GradingState& c = ClassOf999();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountAtLimits(c.read.scores, c.fLimit, c.aaLimit));
}
BENCHMARK(CountAtLimitsPart);

void ClassAveragePart(benchmark::State& state) {
    const GradingState& c = ClassOf999();
    BandCounts counts;
    CountGradeBands(c.read.scores, c.table, counts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(ClassAverage(counts, c.read.scores.N()));
    }
}
BENCHMARK(ClassAveragePart);

// ShowNewBoundaryPanel with its band rows, and the working figures under them.
void BoundaryPanelPart(benchmark::State& state) {
    const GradingState& c = ClassOf999();
    testing::StateToolkit toolkit;
    BandCounts counts;
    CountGradeBands(c.read.scores, c.table, counts);
    const HeadCounts heads = CountAtLimits(c.read.scores, c.fLimit, c.aaLimit);
    const double average = ClassAverage(counts, c.read.scores.N());
    for (auto _ : state) {
        ShowNewBoundaryPanel(toolkit, c.fLimit, c.aaLimit, counts, c.table, TheLetterTable);
        ShowWorkingFigures(toolkit, average, c.fLimit, heads.fHeadCount, c.aaLimit,
                           heads.aaHeadCount);
        benchmark::DoNotOptimize(toolkit.windows);
    }
}
BENCHMARK(BoundaryPanelPart);

void RedrawWorkingChartPart(benchmark::State& state) {
    const GradingState& c = ClassOf999();
    testing::StateToolkit toolkit;
    BandCounts counts;
    CountGradeBands(c.read.scores, c.table, counts);
    for (auto _ : state) {
        RedrawWorkingChart(toolkit, counts, TheLetterTable);
        benchmark::DoNotOptimize(toolkit.windows);
    }
}
BENCHMARK(RedrawWorkingChartPart);

}  // namespace

}  // namespace delkamo::bench
