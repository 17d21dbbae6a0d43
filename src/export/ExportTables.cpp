/*
 * Turns the finished run's scores, letters and band counts into the rows the exports show.
 * SummariseBands and SummariseRuleLetters build band tables with ranges, counts and percents, top
 * letter first. ListStudents pairs each score with its letter and rank in the score file's order.
 * DescribeScores and ComputeQuartiles give the figures of the scores.
 */
#include "export/ExportTables.h"

#include <algorithm>
#include <functional>

#include "grading/Bands.h"
#include "grading/Statistics.h"
#include "input/Blanks.h"

namespace delkamo {

namespace {

constexpr double TopScore = 100;

// Band 1 is the top band; band b starts at boundary 9 - b, so band 1 uses B(8), and the last band
// starts at 0.
double Lower(const BoundaryTable& table, int band) {
    return band == BandCount ? 0 : table.B(9 - band);
}

// Upper(b) uses B(10 - b), which equals Lower(b - 1), so each band ends where the band above it
// starts; the top band ends at 100.
double Upper(const BoundaryTable& table, int band) {
    return band == 1 ? TopScore : table.B(10 - band);
}

// Splits the place into a whole index and a fraction: in {10, 20, 30, 40}, place 0.75 gives 10 +
// 0.75 × 10 = 17.5. A place on or past the last index gives the last score.
double AtPlace(const std::vector<double>& sorted, double place) {
    const auto below = static_cast<std::size_t>(place);
    const double fraction = place - static_cast<double>(below);
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

// Every student with the letter that letterOf gives for a position from 1.
std::vector<StudentRow> StudentsWithLetters(const ScoreList& scores,
                                            const std::function<std::string(int)>& letterOf,
                                            const std::vector<std::string>& numbers) {
    std::vector<double> descending;
    for (int i = 1; i <= scores.N(); ++i) descending.push_back(scores.X(i));
    std::sort(descending.begin(), descending.end(), std::greater<>());
    std::vector<StudentRow> students;
    for (int i = 1; i <= scores.N(); ++i) {
        // With the scores sorted highest first, lower_bound finds the first score not above this
        // one, so its index counts the strictly higher scores; for 90, 70, 70, both 70s get rank
        // 2.
        const auto better =
            std::lower_bound(descending.begin(), descending.end(), scores.X(i), std::greater<>());
        students.push_back({.position = i,
                            .number = numbers.empty() ? std::string() : numbers[i - 1],
                            .score = scores.X(i),
                            .letter = letterOf(i),
                            .rank = static_cast<int>(better - descending.begin()) + 1});
    }
    return students;
}

int LargestCount(const BandCounts& counts) {
    return *std::max_element(counts.counts.begin(), counts.counts.end());
}

}  // namespace

int ExportTables::ChartScale() const {
    return std::max(LargestCount(proposed.counts), LargestCount(accepted.counts));
}

Quartiles ComputeQuartiles(const ScoreList& scores) {
    std::vector<double> sorted;
    for (int i = 1; i <= scores.N(); ++i) sorted.push_back(scores.X(i));
    std::sort(sorted.begin(), sorted.end());
    // last is the index of the top score. With 5 scores it is 4, giving places 1, 2 and 3, which
    // fall exactly on sorted scores; with 4 scores the places are 0.75, 1.5 and 2.25, which
    // interpolate.
    const auto last = static_cast<double>(sorted.size() - 1);
    return {.lower = AtPlace(sorted, last / 4),
            .median = AtPlace(sorted, last / 2),
            .upper = AtPlace(sorted, 3 * last / 4)};
}

BandSummary SummariseBands(double fLimit, double aaLimit, const BoundaryTable& table,
                           const BandCounts& counts, double classAverage, int n) {
    BandSummary summary{.fLimit = fLimit,
                        .aaLimit = aaLimit,
                        .rows = {},
                        .counts = counts,
                        .classAverage = classAverage};
    // Percents are of n: with n = 40 and counts 4 and 6 in the first two bands, the percents are
    // 10 and 15 and the cumulative percents 10 and 25.
    int countSoFar = 0;
    for (int band = 1; band <= BandCount; ++band) {
        countSoFar += counts.C(band);
        summary.rows.push_back({
            .letter = std::string(TrimBlanks(TheLetterTable.L(band))),
            .lower = Lower(table, band),
            .upper = Upper(table, band),
            .count = counts.C(band),
            .percent = 100.0 * counts.C(band) / n,
            .cumulativePercent = 100.0 * countSoFar / n,
        });
    }
    return summary;
}

ScoreFigures DescribeScores(const ScoreRead& read, int leftOut, const Statistics& proposal) {
    const ScoreList& scores = read.scores;
    // The mean and deviation here come from every score read, while the proposal's come from the
    // caller; keptCount is N less the scores left out.
    const Statistics all = ComputeStatistics(scores, read.scoreSum);
    const Quartiles quartiles = ComputeQuartiles(scores);
    int zeros = 0;
    for (int i = 1; i <= scores.N(); ++i) zeros += scores.X(i) == 0 ? 1 : 0;
    return {.n = scores.N(),
            .leftOut = leftOut,
            .mean = all.mean,
            .standardDeviation = all.standardDeviation,
            .proposalMean = proposal.mean,
            .proposalStandardDeviation = proposal.standardDeviation,
            .lowerQuartile = quartiles.lower,
            .median = quartiles.median,
            .upperQuartile = quartiles.upper,
            .lowest = read.lowestScore,
            .highest = read.highestScore,
            .zeros = zeros,
            .keptCount = scores.N() - leftOut};
}

std::vector<StudentRow> ListStudents(const ScoreList& scores, const StudentLetters& letters,
                                     const std::vector<std::string>& numbers) {
    return StudentsWithLetters(
        scores, [&](int i) { return std::string(TrimBlanks(letters.G(i))); }, numbers);
}

std::vector<StudentRow> ListStudents(const ScoreList& scores, const RuleOutcome& outcome,
                                     const std::vector<std::string>& numbers) {
    return StudentsWithLetters(
        scores, [&](int i) { return StudentLetterText(outcome, static_cast<std::size_t>(i - 1)); },
        numbers);
}

void AttachStudentNames(ExportTables& tables, const std::vector<std::string>& names) {
    // Names are attached only when there is exactly one per student; any other count sets hasNames
    // false and leaves the rows as they were.
    tables.hasNames = !names.empty() && names.size() == tables.students.size();
    if (!tables.hasNames) return;
    for (std::size_t i = 0; i < names.size(); ++i) tables.students[i].name = names[i];
}

BandSummary SummariseRuleLetters(const RuleOutcome& outcome, int n) {
    BandSummary summary;
    summary.classAverage = outcome.classAverage;
    int countSoFar = 0;
    double upper = TopScore;
    // Limits come top first, and each row's lower bound becomes the next row's upper, starting at
    // 100; the lowest letter always reaches 0. With AA at 85, BA without a limit and BB at 70, the
    // rows are 85 to 100, 85 to 85 and 70 to 85.
    for (const LetterLimit& limit : outcome.limits) {
        countSoFar += limit.count;
        const bool lowest = &limit == &outcome.limits.back();
        // A letter that no score gets has an empty range at the next letter's limit.
        const double lower = lowest ? 0 : limit.rawLimit.value_or(upper);
        summary.rows.push_back({.letter = limit.letter,
                                .lower = lower,
                                .upper = upper,
                                .count = limit.count,
                                .percent = 100.0 * limit.count / n,
                                .cumulativePercent = 100.0 * countSoFar / n});
        upper = lower;
    }
    // Absent students with a code of their own get a last row only when there are some; the row
    // has no range and carries the cumulative percent on from the letters.
    if (outcome.absentCodeOfItsOwn && outcome.absentCount > 0) {
        countSoFar += outcome.absentCount;
        summary.rows.push_back({.letter = outcome.absentLetter,
                                .count = outcome.absentCount,
                                .percent = 100.0 * outcome.absentCount / n,
                                .cumulativePercent = 100.0 * countSoFar / n,
                                .absentCode = true});
    }
    return summary;
}

}  // namespace delkamo
