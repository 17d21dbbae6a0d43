/*
 * Checks that ComputeStatisticsAtOrAbove gives exactly the mean and standard deviation that
 * ComputeStatistics gives for the scores at or above the cut. It must also count the other scores
 * in leftOut.
 */
#include <gtest/gtest.h>

#include <vector>

#include "grading/Statistics.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::MakeScores;
using testing::SumOf;

// One class, its cut and the subset of scores expected to survive it, in their original order.
struct CutCase {
    const char* name;
    std::vector<double> scores;
    double cut;
    std::vector<double> kept;  // the scores the figures must be those of
};

class CutStatisticsTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutStatisticsTest, GivesTheFiguresOfTheScoresKeptAndCountsTheOthers) {
    const CutCase& c = GetParam();
    const ScoreList kept = MakeScores(c.kept);
    // The reference figures come from the kept scores alone, summed by SumOf.
    const Statistics expected = ComputeStatistics(kept, SumOf(kept));

    const CutStatistics cut = ComputeStatisticsAtOrAbove(MakeScores(c.scores), c.cut);

    EXPECT_EQ(cut.leftOut, static_cast<int>(c.scores.size() - c.kept.size()));
    // Exactly equal: the same scores summed in the same order.
    EXPECT_EQ(cut.statistics.mean, expected.mean);
    EXPECT_EQ(cut.statistics.standardDeviation, expected.standardDeviation);
}

// A score equal to the cut stays. With a cut of 0, a score of 0 stays while negatives go.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutStatisticsTest,
    ::testing::Values(CutCase{"ZerosAmongTheScores",
                              {0, 57, 63, 0, 69, 70, 80, 85, 94, 0},
                              1,
                              {57, 63, 69, 70, 80, 85, 94}},
                      CutCase{"AScoreAtTheCutIsKept", {40, 57.5, 63, 70}, 57.5, {57.5, 63, 70}},
                      CutCase{
                          "NoScoreBelowTheCut", {0.1, 0.2, 0.7, 33.3}, 0, {0.1, 0.2, 0.7, 33.3}},
                      CutCase{"NegativeScoresBelowAZeroCut", {-5, 0, 10, 20}, 0, {0, 10, 20}}),
    [](const auto& instance) { return instance.param.name; });

// With nothing kept, only the count is checked, not the figures.
TEST(CutStatistics, CountsEveryScoreWhenAllLieBelowTheCut) {
    const CutStatistics cut = ComputeStatisticsAtOrAbove(MakeScores({10, 20, 30}), 50);
    EXPECT_EQ(cut.leftOut, 3);
}

}  // namespace
}  // namespace delkamo
