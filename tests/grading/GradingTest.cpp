/*
 * Checks the grading steps in order. ComputeStatistics gives the mean and a standard deviation
 * over N, and BuildBoundaryTable spreads eight entries from 0 through the F limit to the AA limit.
 * CountGradeBands and AssignLetters then put scores into bands 1 (AA) to 8 (F), and ClassAverage
 * turns the band counts into a truncated average. A score's band is the one whose lower limit it
 * reaches, with band k starting at B(9 - k). ForcedLowest sends chosen students to F.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "grading/Bands.h"
#include "grading/Boundaries.h"
#include "grading/Statistics.h"
#include "support/SevenScores.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::MakeCounts;
using testing::MakeScores;
using testing::MakeTable;
using testing::SevenScores;
using testing::SevenScoresProposedLetters;
using testing::SumOf;

// Copies the entries so whole tables compare with one EXPECT_EQ.
std::vector<double> TableEntries(const BoundaryTable& table) {
    return {table.entries.begin(), table.entries.end()};
}

// Assigns letters and gathers them into a vector, in student order, to compare with expected
// lists.
std::vector<std::string> LettersOf(const ScoreList& scores, const BoundaryTable& table) {
    StudentLetters letters;
    AssignLetters(scores, table, letters);
    std::vector<std::string> result;
    for (int i = 1; i <= scores.N(); ++i) result.emplace_back(letters.G(i));
    return result;
}

BandCounts CountsOf(const ScoreList& scores, const BoundaryTable& table) {
    BandCounts counts;
    CountGradeBands(scores, table, counts);
    return counts;
}

TEST(Statistics, SevenScoresGiveTheProposalOf62And86) {
    const ScoreList scores = MakeScores(SevenScores);
    const Statistics stats = ComputeStatistics(scores, SumOf(scores));
    EXPECT_EQ(stats.mean, 74);
    EXPECT_EQ(stats.standardDeviation, 12);  // divisor N; N - 1 would give about 12.96

    // Mean 74 minus and plus 12 gives the limits 62 and 86, and six steps of 4 fill the rows
    // between.
    BoundaryTable table;
    BuildBoundaryTable(stats.mean - stats.standardDeviation, stats.mean + stats.standardDeviation,
                       table);
    EXPECT_EQ(TableEntries(table), (std::vector<double>{0, 62, 66, 70, 74, 78, 82, 86}));
    const HeadCounts heads = CountAtLimits(scores, 62, 86);
    EXPECT_EQ(heads.fHeadCount, 1);
    EXPECT_EQ(heads.aaHeadCount, 1);
}

TEST(Statistics, EqualScoresHaveExactlyThatMeanAndNoDeviation) {
    // Covers one score, many scores, and values that binary can't hold exactly.
    const std::vector<std::vector<double>> classes{
        {70.1, 70.1, 70.1, 70.1, 70.1, 70.1, 70.1, 70.1, 70.1, 70.1},
        {55},
        std::vector<double>(999, 33.3),
        std::vector<double>(7, 0.1),
    };
    for (const auto& values : classes) {
        const ScoreList scores = MakeScores(values);
        const Statistics stats = ComputeStatistics(scores, SumOf(scores));
        // Equal scores must give their own value exactly, even 999 copies of 33.3, so the mean may
        // not drift by rounding.
        EXPECT_EQ(stats.mean, values[0]) << values.size() << " scores of " << values[0];
        EXPECT_EQ(stats.standardDeviation, 0) << values.size() << " scores of " << values[0];

        BoundaryTable table;
        // With both limits at the mean, every entry but B(1) equals it. Each score therefore
        // reaches band 1, and the class average is the top weight of 4.
        BuildBoundaryTable(stats.mean, stats.mean, table);
        EXPECT_EQ(CountsOf(scores, table), MakeCounts({scores.N(), 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(ClassAverage(CountsOf(scores, table), scores.N()), 4);
    }
}

TEST(Statistics, TwoPairsAtTheLimitsCountInBothHeadCountsButInTheirOwnBands) {
    const ScoreList scores = MakeScores({38, 38, 62, 62});
    const Statistics stats = ComputeStatistics(scores, SumOf(scores));
    EXPECT_EQ(stats.mean, 50);
    EXPECT_EQ(stats.standardDeviation, 12);

    // A score exactly at a limit counts in that limit's head count. In the bands, though, 38 lands
    // in band 7 (DD), not F, since a lower limit belongs to its band.
    const HeadCounts heads = CountAtLimits(scores, 38, 62);
    EXPECT_EQ(heads.fHeadCount, 2);
    EXPECT_EQ(heads.aaHeadCount, 2);
    BoundaryTable table;
    BuildBoundaryTable(38, 62, table);
    EXPECT_EQ(CountsOf(scores, table), MakeCounts({2, 0, 0, 0, 0, 0, 2, 0}));
}

TEST(BoundaryTable, HoldsBothLimitsExactlyAndSixEqualSteps) {
    struct Case {
        double fLimit, aaLimit;
        std::vector<double> expected;
    };
    const std::vector<Case> cases{
        {62, 86, {0, 62, 66, 70, 74, 78, 82, 86}},
        {50, 90, {0, 50, 50 + 40.0 / 6, 50 + 80.0 / 6, 70, 50 + 160.0 / 6, 50 + 200.0 / 6, 90}},
        {20, 90, {0, 20, 20 + 70.0 / 6, 20 + 140.0 / 6, 55, 20 + 280.0 / 6, 20 + 350.0 / 6, 90}},
        {80, 40, {0, 80, 80 - 40.0 / 6, 80 - 80.0 / 6, 60, 80 - 160.0 / 6, 80 - 200.0 / 6, 40}},
        {45, 45, {0, 45, 45, 45, 45, 45, 45, 45}},
        {-1e308,
         1e308,
         {0, -1e308, -1e308 + 1e308 / 3, -1e308 / 3, 0, 1e308 / 3, 1e308 - 1e308 / 3, 1e308}},
        // The range, or a multiple of it, overflows although every entry fits.
        {-1.7e308,
         1.7e308,
         {0, -1.7e308, -1.7e308 / 3 * 2, -1.7e308 / 3, 0, 1.7e308 / 3, 1.7e308 / 3 * 2, 1.7e308}},
        {-1.2e308, 0, {0, -1.2e308, -1e308, -0.8e308, -0.6e308, -0.4e308, -0.2e308, 0}},
    };
    for (const Case& c : cases) {
        BoundaryTable table;
        table.entries.fill(123);  // every entry is overwritten
        BuildBoundaryTable(c.fLimit, c.aaLimit, table);
        const std::vector<double> entries = TableEntries(table);
        // Inner entries may differ by rounding within EXPECT_DOUBLE_EQ's tolerance, but the two
        // limits below must match exactly.
        for (int k = 1; k <= BandCount; ++k) {
            EXPECT_DOUBLE_EQ(entries[k - 1], c.expected[k - 1])
                << "B(" << k << ") of " << c.fLimit << " to " << c.aaLimit;
        }
        EXPECT_EQ(table.B(2), c.fLimit);
        EXPECT_EQ(table.B(8), c.aaLimit);
    }
}

TEST(BoundaryTable, AScoreAtTheEnteredAaLimitIsAa) {
    const ScoreList scores = MakeScores({90, 70, 50});
    BoundaryTable table;
    BuildBoundaryTable(50, 90, table);
    // The middle entry is 70, halfway between the limits, and a score equal to it takes band 4,
    // CB.
    EXPECT_EQ(table.B(5), 70);
    EXPECT_EQ(LettersOf(scores, table), (std::vector<std::string>{"AA", "CB", "DD"}));
    EXPECT_EQ(CountAtLimits(scores, 50, 90).aaHeadCount, 1);
}

TEST(Bands, ProposalOfTheSevenScores) {
    const ScoreList scores = MakeScores(SevenScores);
    const BoundaryTable table = MakeTable({0, 62, 66, 70, 74, 78, 82, 86});
    const BandCounts counts = CountsOf(scores, table);
    EXPECT_EQ(counts, MakeCounts({1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(LettersOf(scores, table), SevenScoresProposedLetters);
    // Band weights of 4, 3.5, 3, 2.5, 2, 1.5, 1 and 0 give 15 / 7 = 2.142..., cut to 2.14.
    EXPECT_EQ(ClassAverage(counts, 7), 2.14);
}

TEST(Bands, LowerLimitsBelongToTheirBand) {
    const BoundaryTable table = MakeTable({0, 62, 66, 70, 74, 78, 82, 86});
    struct Case {
        double score;
        int band;
    };
    // A score just under a limit stays in the lower band. Scores far out of range still land in
    // band 1 or 8.
    const std::vector<Case> cases{{61.999, 8}, {62, 7}, {65.999, 7}, {66, 6}, {70, 5}, {74, 4},
                                  {78, 3},     {82, 2}, {85.99, 2},  {86, 1}, {-5, 8}, {250, 1}};
    for (const Case& c : cases) {
        const ScoreList scores = MakeScores({c.score});
        BandCounts expected;
        expected.C(c.band) = 1;
        EXPECT_EQ(CountsOf(scores, table), expected) << c.score;
        EXPECT_EQ(LettersOf(scores, table)[0], TheLetterTable.L(c.band)) << c.score;
    }
}

// Equal limits leave the bands between them empty: a score at them takes the higher
// band. A limit that is no number is reached by no score, and the bands beside it
// hold none.
TEST(Bands, ScoresPassOverEmptyBands) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        BoundaryTable table;
        std::vector<double> scores;
        std::vector<std::string> letters;
    };
    // So 65, though above 62, still ends as F, while 72 reaches CC from 70.
    const std::vector<Case> cases{
        {MakeTable({0, 62, 62, 70, 70, 70, 82, 86}),
         {61.9, 62, 69.9, 70, 81.9, 82, 86},
         {" F", "DC", "DC", "BB", "BB", "BA", "AA"}},
        {MakeTable({0, 50, 50, 50, 50, 50, 50, 50}), {49.9, 50, 100}, {" F", "AA", "AA"}},
        {MakeTable({0, 62, nan, 70, 74, 78, 82, 86}), {61, 65, 72, 90}, {" F", " F", "CC", "AA"}},
    };
    for (const Case& c : cases) {
        const ScoreList scores = MakeScores(c.scores);
        EXPECT_EQ(LettersOf(scores, c.table), c.letters) << c.table.B(2) << " " << c.table.B(3);
    }
}

TEST(Bands, ZerosBelowTheMeanFallInDcOfTheProposal) {
    const ScoreList scores = MakeScores({0, 0, 0, 100});
    const Statistics stats = ComputeStatistics(scores, SumOf(scores));
    BoundaryTable table;
    BuildBoundaryTable(stats.mean - stats.standardDeviation, stats.mean + stats.standardDeviation,
                       table);
    // Mean 25 and deviation sqrt(1875) ≈ 43.30 put the F limit below zero. The zeros then reach
    // B(3) ≈ -3.87, the lower limit of DC.
    EXPECT_NEAR(table.B(2), -18.30, 0.01);
    const BandCounts counts = CountsOf(scores, table);
    EXPECT_EQ(counts, MakeCounts({1, 0, 0, 0, 0, 3, 0, 0}));
    // (4 + 3 × 1.5) / 4 = 2.125, truncated to 2.12.
    EXPECT_EQ(ClassAverage(counts, 4), 2.12);
}

TEST(Bands, ATableOutOfOrderCountsAScoreInEveryBandItPasses) {
    struct Case {
        BoundaryTable table;
        std::vector<double> scores;
        BandCounts counts;
        std::vector<std::string> letters;
        double classAverage;
    };
    const std::vector<Case> cases{
        {MakeTable({0, 80, 73.33, 66.67, 60, 53.33, 46.67, 40}),
         {30, 50, 90},
         MakeCounts({2, 0, 0, 0, 0, 0, 0, 2}),
         {" F", "AA", "AA"},
         2.66},
        {MakeTable({0, 62, 75, 70, 74, 78, 82, 86}),
         {72},
         MakeCounts({0, 0, 0, 0, 1, 0, 1, 0}),
         {"CC"},
         3},
    };
    // A score counted twice adds both weights, though N stays the number of students. The first
    // table gives 8 / 3 = 2.66, and the 72 of the second gives 2 + 1 = 3. In both cases the letter
    // is that of the higher band.
    for (const Case& c : cases) {
        const ScoreList scores = MakeScores(c.scores);
        const BandCounts counts = CountsOf(scores, c.table);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(LettersOf(scores, c.table), c.letters);
        EXPECT_EQ(ClassAverage(counts, scores.N()), c.classAverage);
    }
}

// Forced students (absent, or under the final exam's floor) are F whatever their
// score, in the letters and in the band counts, once each even with overlapping bands.
TEST(Bands, ForcedStudentsFallInFOnly) {
    struct Case {
        BoundaryTable table;
        std::vector<double> scores;
        ForcedLowest forced;
        BandCounts counts;
        std::vector<std::string> letters;
    };
    const std::vector<Case> cases{
        // The seven scores' proposal with the DD (63) and the AA (94) forced.
        {MakeTable({0, 62, 66, 70, 74, 78, 82, 86}),
         SevenScores,
         {false, true, false, false, false, false, true},
         MakeCounts({0, 1, 1, 0, 1, 1, 0, 3}),
         {" F", " F", "DC", "CC", "BB", "BA", " F"}},
        // Out of order: unforced, 50 counts in AA and F; the forced 90 counts in F alone.
        {MakeTable({0, 80, 73.33, 66.67, 60, 53.33, 46.67, 40}),
         {30, 50, 90},
         {false, false, true},
         MakeCounts({1, 0, 0, 0, 0, 0, 0, 3}),
         {" F", "AA", " F"}},
    };
    for (const Case& c : cases) {
        const ScoreList scores = MakeScores(c.scores);
        BandCounts counts;
        // The same forced list goes to both calls, so the counts and the letters agree on who is
        // F.
        CountGradeBands(scores, c.table, counts, &c.forced);
        EXPECT_EQ(counts, c.counts);
        StudentLetters letters;
        AssignLetters(scores, c.table, letters, &c.forced);
        std::vector<std::string> shown;
        for (int i = 1; i <= scores.N(); ++i) shown.emplace_back(letters.G(i));
        EXPECT_EQ(shown, c.letters);
    }
}

TEST(ClassAverage, TruncatesTheExactAverageToTwoDecimals) {
    struct Case {
        BandCounts counts;
        int n;
        double expected;
    };
    // The weighted sum over N is cut, not rounded, to two decimals: 8 / 3 gives 2.66 and 10.5 / 4
    // gives 2.62.
    const std::vector<Case> cases{
        {MakeCounts({2, 0, 0, 0, 0, 0, 0, 1}), 3, 2.66},
        {MakeCounts({1, 1, 1, 0, 0, 0, 0, 1}), 4, 2.62},
        {MakeCounts({2, 1, 0, 0, 0, 0, 0, 2}), 5, 2.30},  // 11.5 / 5 exactly
        {MakeCounts({0, 0, 0, 0, 0, 0, 0, 9}), 9, 0},
        {MakeCounts({1, 1, 1, 1, 1, 1, 1, 1}), 8, 2.18},  // 17.5 / 8 = 2.1875
        {MakeCounts({0, 0, 0, 0, 0, 0, 3, 0}), 7, 0.42},
        {MakeCounts({999, 0, 0, 0, 0, 0, 0, 0}), 999, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassAverage(c.counts, c.n), c.expected) << c.expected;
    }
}

TEST(ClassAverage, ReportedAverageIsTheLastPassesWheneverAPassRan) {
    // With no later pass, the first average stands. Any value from a pass replaces it, 0 included.
    EXPECT_EQ(ReportedClassAverage(2.14, std::nullopt), 2.14);
    EXPECT_EQ(ReportedClassAverage(2.14, 3.5), 3.5);
    EXPECT_EQ(ReportedClassAverage(2.14, 0.0), 0.0) << "every score an F in the last pass";
}

}  // namespace
}  // namespace delkamo
