// Reading a shipped rule set and applying it to 999 scores, as a run with --rules does
// at start-up, beside the program's own proposal of the same scores.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchClass.h"
#include "rules/ApplyRuleSet.h"
#include "rules/ReadRuleSet.h"
#include "run/RunGrading.h"

namespace delkamo::bench {

namespace {

void RuleSetReadAndApplied(benchmark::State& state, const std::string& preset) {
    const std::filesystem::path file =
        std::filesystem::path(DELKAMO_PRESET_FOLDER) / (preset + ".toml");
    const ScoreList& scores = ClassOf999().read.scores;
    for (auto _ : state) {
        const RuleSet rules = ReadRuleSet(file);
        benchmark::DoNotOptimize(ApplyRuleSet(rules, scores));
    }
}
BENCHMARK_CAPTURE(RuleSetReadAndApplied, Ataturk, std::string("ataturk-2024"));
BENCHMARK_CAPTURE(RuleSetReadAndApplied, Bozok, std::string("bozok-2025"));
BENCHMARK_CAPTURE(RuleSetReadAndApplied, Btu, std::string("btu-2025"));

// The proposal without a rule set: limits one standard deviation around the mean.
void ClassicProposal(benchmark::State& state) {
    for (auto _ : state) {
        GradingState run = ClassOf999();
        ProposeLimits(run);
        benchmark::DoNotOptimize(run.table);
    }
}
BENCHMARK(ClassicProposal);

}  // namespace

}  // namespace delkamo::bench
