#include "BenchClass.h"

#include <random>

#include "grading/Tables.h"
#include "input/Readers.h"
#include "support/TestFolders.h"

namespace delkamo::bench {

namespace {

GradingState ReadAndPropose() {
    const testing::TempFolder folder;
    GradingState state;
    state.paths.scoreFilePath =
        folder.Write("NOTLAR.TXT", testing::ScoreFileText(ScoresOf999())).string();
    state.read = ReadScoreList(state.paths.scoreFilePath);
    ProposeLimits(state);
    return state;
}

}  // namespace

std::vector<double> ScoresOf999() {
    std::mt19937 random(999);
    std::uniform_int_distribution<int> halves(0, 50);
    std::vector<double> scores;
    while (scores.size() < ScoreList::Capacity) {
        scores.push_back((halves(random) + halves(random) + halves(random) + halves(random)) / 2.0);
    }
    return scores;
}

const GradingState& ClassOf999() {
    static const GradingState state = ReadAndPropose();
    return state;
}

}  // namespace delkamo::bench
