#include "export/ExportTables.h"

#include <algorithm>
#include <istream>

#include "Failure.h"
#include "export/JobFolder.h"
#include "grading/Bands.h"
#include "grading/Statistics.h"
#include "input/Blanks.h"
#include "input/InputFile.h"

namespace delkamo {

namespace {

constexpr double TopScore = 100;

double Lower(const BoundaryTable& table, int band) {
    return band == BandCount ? 0 : table.B(9 - band);
}

double Upper(const BoundaryTable& table, int band) {
    return band == 1 ? TopScore : table.B(10 - band);
}

BandSummary SummariseBands(double fLimit, double aaLimit, const BoundaryTable& table,
                           const BandCounts& counts, double classAverage, int n) {
    BandSummary summary{.fLimit = fLimit,
                        .aaLimit = aaLimit,
                        .rows = {},
                        .counts = counts,
                        .classAverage = classAverage};
    int countSoFar = 0;
    for (int band = 1; band <= BandCount; ++band) {
        countSoFar += counts.C(band);
        summary.rows[band - 1] = {
            .letter = std::string(TrimBlanks(TheLetterTable.L(band))),
            .lower = Lower(table, band),
            .upper = Upper(table, band),
            .count = counts.C(band),
            .percent = 100.0 * counts.C(band) / n,
            .cumulativePercent = 100.0 * countSoFar / n,
        };
    }
    return summary;
}

ScoreFigures DescribeScores(const GradingState& state) {
    const ScoreList& scores = state.read.scores;
    const Statistics all = ComputeStatistics(scores, state.read.scoreSum);
    const Quartiles quartiles = ComputeQuartiles(scores);
    int zeros = 0;
    for (int i = 1; i <= scores.N(); ++i) zeros += scores.X(i) == 0 ? 1 : 0;
    return {.n = scores.N(),
            .leftOut = state.leftOut,
            .mean = all.mean,
            .standardDeviation = all.standardDeviation,
            .proposalMean = state.mean,
            .proposalStandardDeviation = state.standardDeviation,
            .lowerQuartile = quartiles.lower,
            .median = quartiles.median,
            .upperQuartile = quartiles.upper,
            .lowest = state.read.lowestScore,
            .highest = state.read.highestScore,
            .zeros = zeros};
}

std::vector<StudentRow> ListStudents(const GradingState& state,
                                     const std::vector<std::string>& numbers) {
    const ScoreList& scores = state.read.scores;
    std::vector<double> descending;
    for (int i = 1; i <= scores.N(); ++i) descending.push_back(scores.X(i));
    std::sort(descending.begin(), descending.end(), std::greater<>());
    std::vector<StudentRow> students;
    for (int i = 1; i <= scores.N(); ++i) {
        const auto better =
            std::lower_bound(descending.begin(), descending.end(), scores.X(i), std::greater<>());
        students.push_back({.position = i,
                            .number = numbers.empty() ? std::string() : numbers[i - 1],
                            .score = scores.X(i),
                            .letter = std::string(TrimBlanks(state.letters.G(i))),
                            .rank = static_cast<int>(better - descending.begin()) + 1});
    }
    return students;
}

double AtPlace(const std::vector<double>& sorted, double place) {
    const auto below = static_cast<std::size_t>(place);
    const double fraction = place - static_cast<double>(below);
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + fraction * (sorted[below + 1] - sorted[below]);
}

// How reading one line of the numbers file ended.
enum class LineRead { Line, End, TooLong };

// A student number is short; a longer line means the file is not a list of them.
constexpr std::size_t LongestNumberLine = 4096;

// One line of the stream without its line end, of at most LongestNumberLine bytes.
LineRead ReadNumberLine(std::istream& stream, std::string& line) {
    line.clear();
    for (int c = stream.get(); c != std::istream::traits_type::eof(); c = stream.get()) {
        if (c == '\n') return LineRead::Line;
        if (line.size() == LongestNumberLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

// The lines of the stream, CR LF or LF, when there are exactly n of them; empty
// otherwise. Reads no more than n + 1 lines of bounded length, whatever the file holds.
std::vector<std::string> NumbersOfEachScore(std::istream& stream, int n) {
    std::vector<std::string> numbers;
    std::string line;
    while (static_cast<int>(numbers.size()) <= n) {
        const LineRead read = ReadNumberLine(stream, line);
        if (read == LineRead::TooLong) return {};
        if (read == LineRead::End) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        numbers.push_back(line);
    }
    if (static_cast<int>(numbers.size()) != n) numbers.clear();
    return numbers;
}

}  // namespace

Quartiles ComputeQuartiles(const ScoreList& scores) {
    std::vector<double> sorted;
    for (int i = 1; i <= scores.N(); ++i) sorted.push_back(scores.X(i));
    std::sort(sorted.begin(), sorted.end());
    const auto last = static_cast<double>(sorted.size() - 1);
    return {.lower = AtPlace(sorted, last / 4),
            .median = AtPlace(sorted, last / 2),
            .upper = AtPlace(sorted, 3 * last / 4)};
}

std::vector<std::string> ReadStudentNumbers(const std::filesystem::path& jobFolder, int n) {
    try {
        InputFile file((jobFolder / NumbersFileName).string(), "NUMARA DOSYASI", NumbersFileName);
        return NumbersOfEachScore(file.Stream(), n);
    } catch (const Failure&) {
        return {};  // missing, or not a file that can be read: the students go unnumbered
    }
}

ExportTables CollectExportTables(const GradingState& state, const std::vector<std::string>& numbers,
                                 const std::string& folder) {
    const int n = state.read.scores.N();
    const bool known = static_cast<int>(numbers.size()) == n;
    return {
        .folder = folder,
        .figures = DescribeScores(state),
        .proposed = SummariseBands(state.proposedFLimit, state.proposedAaLimit, state.proposedTable,
                                   state.initialCounts, state.initialClassAverage, n),
        .accepted = SummariseBands(
            state.fLimit, state.aaLimit, state.table, state.counts,
            ReportedClassAverage(state.initialClassAverage, state.workingClassAverage), n),
        .students = ListStudents(state, known ? numbers : std::vector<std::string>{}),
        .hasNumbers = known};
}

}  // namespace delkamo
