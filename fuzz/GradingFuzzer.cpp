// The grading engine on any score list of 1..999 finite scores and any boundary
// table of finite entries, ascending or not.
//
// The input gives N, whether the table is sorted, the seven entries B(2)..B(8)
// and the scores. Each number is either a whole or half score on a small grid
// around 0..100, where the band limits fall, or the bits of any finite double.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "Require.h"
#include "grading/Bands.h"
#include "grading/Boundaries.h"
#include "grading/Statistics.h"

namespace delkamo::fuzz {
namespace {

// The band tests as the band rows state them.
bool PassesBandTest(double x, const BoundaryTable& table, int band) {
    // Band 1 is at or above B(8), the last band is below B(2), and band k between them is B(9-k)
    // <= x < B(10-k); band 2, for example, is B(7) <= x < B(8).
    if (band == 1) return x >= table.B(8);
    if (band == BandCount) return x < table.B(2);
    return table.B(9 - band) <= x && x < table.B(10 - band);
}

// The letter tests in their order, F including its limit; the last that holds wins.
std::string_view ExpectedLetter(double x, const BoundaryTable& table) {
    // Later tests overwrite earlier ones. With an ascending table and x equal to B(2), the F test
    // holds, but band 7's test B(2) <= x also holds and runs later, so band 7's letter wins.
    std::string_view letter;
    if (x <= table.B(2)) letter = TheLetterTable.L(BandCount);
    if (x >= table.B(8)) letter = TheLetterTable.L(1);
    for (int band = 7; band >= 2; --band) {
        if (PassesBandTest(x, table, band)) letter = TheLetterTable.L(band);
    }
    return letter;
}

bool IsAscending(const BoundaryTable& table) {
    // The first entry is left out of the order check, as it is left out of the sort in the entry
    // point.
    return std::is_sorted(table.entries.begin() + 1, table.entries.end());
}

void CheckBands(const ScoreList& scores, const BoundaryTable& table) {
    BandCounts counts;
    CountGradeBands(scores, table, counts);
    StudentLetters letters;
    AssignLetters(scores, table, letters);
    BandCounts passing;
    int countSum = 0;
    // With a table that is not ascending, the band tests can overlap, so a score may pass several;
    // each band it passes is counted, which is why the counts can add up to more than N.
    for (int i = 1; i <= scores.N(); ++i) {
        const double x = scores.X(i);
        int bandsPassed = 0;
        for (int band = 1; band <= BandCount; ++band) {
            if (PassesBandTest(x, table, band)) {
                ++passing.C(band);
                ++bandsPassed;
            }
        }
        Require(bandsPassed >= 1, "every score passes a band test");
        Require(!IsAscending(table) || bandsPassed == 1,
                "with an ascending table every score is in one band");
        Require(!letters.G(i).empty(), "every score gets a letter");
        Require(letters.G(i) == ExpectedLetter(x, table), "the last letter test that holds wins");
    }
    for (int band = 1; band <= BandCount; ++band) countSum += counts.C(band);
    Require(counts == passing, "each band counts the scores that pass its test");
    Require(countSum >= scores.N(), "the counts add up to at least N");

    // Taking 4 as the most a counted score contributes, the average over N cannot exceed 4 times
    // the count sum divided by N.
    const double average = ClassAverage(counts, scores.N());
    Require(std::isfinite(average) && average >= 0, "the class average is finite");
    Require(average <= 4.0 * countSum / scores.N(), "the class average is at most 4 a count");
}

void CheckStatistics(const ScoreList& scores) {
    double sum = 0;
    double lowest = scores.X(1);
    double highest = scores.X(1);
    bool allEqual = true;
    for (int i = 1; i <= scores.N(); ++i) {
        sum += scores.X(i);
        lowest = std::min(lowest, scores.X(i));
        highest = std::max(highest, scores.X(i));
        allEqual = allEqual && scores.X(i) == scores.X(1);
    }
    // Beyond this every deviation's square, summed over 999 scores, still fits.
    constexpr double Fits = 1e150;
    // Scores whose sum overflows or whose size exceeds Fits are skipped. The sum computed here is
    // handed to ComputeStatistics, so it uses this caller's sum.
    if (!std::isfinite(sum) || std::max(-lowest, highest) > Fits) return;
    const Statistics stats = ComputeStatistics(scores, sum);
    Require(std::isfinite(stats.mean) && std::isfinite(stats.standardDeviation),
            "the statistics of scores that fit are finite");
    Require(stats.standardDeviation >= 0, "the deviation is never below zero");
    Require(lowest <= stats.mean && stats.mean <= highest, "the mean lies among the scores");
    if (allEqual) {
        Require(stats.mean == scores.X(1) && stats.standardDeviation == 0,
                "equal scores have that score as mean and no deviation");
    }
}

// The limits come straight from the fuzzed table, so fLimit may exceed aaLimit; the entries must
// then descend instead of ascend.
void CheckBoundaryTable(double fLimit, double aaLimit) {
    BoundaryTable table;
    BuildBoundaryTable(fLimit, aaLimit, table);
    Require(table.B(1) == 0 && table.B(2) == fLimit && table.B(8) == aaLimit,
            "the table holds both limits exactly");
    for (int k = 3; k <= 8; ++k) {
        Require(std::isfinite(table.B(k)), "every entry of the table is finite");
        Require(fLimit <= aaLimit ? table.B(k - 1) <= table.B(k) : table.B(k - 1) >= table.B(k),
                "the steps lead from the F limit to the AA limit");
    }
}

void CheckHeadCounts(const ScoreList& scores, double fLimit, double aaLimit) {
    const HeadCounts heads = CountAtLimits(scores, fLimit, aaLimit);
    int atOrBelowF = 0;
    int atOrAboveAa = 0;
    for (int i = 1; i <= scores.N(); ++i) {
        // The comparisons are inclusive, so a score equal to a limit counts toward that limit's
        // head count.
        atOrBelowF += scores.X(i) <= fLimit;
        atOrAboveAa += scores.X(i) >= aaLimit;
    }
    Require(heads.fHeadCount == atOrBelowF && heads.aaHeadCount == atOrAboveAa,
            "the head counts include their limits");
}

double NumberFrom(FuzzedDataProvider& input) {
    // Whole numbers in -20..220 halved give -10 to 110 in steps of 0.5; 131 gives 65.5. Non-finite
    // bit patterns become 0.
    if (input.ConsumeBool()) return input.ConsumeIntegralInRange(-20, 220) / 2.0;
    const double any = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>());
    return std::isfinite(any) ? any : 0;
}

}  // namespace
}  // namespace delkamo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo;
    using namespace delkamo::fuzz;
    FuzzedDataProvider input(data, size);
    const int n = input.ConsumeIntegralInRange(1, ScoreList::Capacity);
    const bool sorted = input.ConsumeBool();
    BoundaryTable table;
    for (int k = 2; k <= 8; ++k) table.B(k) = NumberFrom(input);
    // Only B(2) through B(8) were set and are sorted. The limits passed below are therefore the
    // lowest and highest entries when sorted.
    if (sorted) std::sort(table.entries.begin() + 1, table.entries.end());
    ScoreList scores;
    // Once the input is used up, the provider yields false and zero bits, so the remaining scores
    // are 0.
    for (int i = 1; i <= n; ++i) scores.Append(NumberFrom(input));

    CheckBands(scores, table);
    CheckStatistics(scores);
    CheckBoundaryTable(table.B(2), table.B(8));
    CheckHeadCounts(scores, table.B(2), table.B(8));
    return 0;
}
