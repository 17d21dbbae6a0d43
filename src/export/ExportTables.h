#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/RuleReport.h"
#include "grading/Statistics.h"
#include "grading/Tables.h"
#include "input/Readers.h"
#include "rules/RawMark.h"

namespace delkamo {

// One band of a boundary table as the exports show it.
struct BandRow {
    std::string letter;  // without blanks
    double lower = 0;    // the band's lowest score; 0 for F
    double upper = 0;    // the next band's lowest score; 100 for AA
    int count = 0;
    double percent = 0;            // of the N scores
    double cumulativePercent = 0;  // of this band and those above it
    // The row of absent students whose code is no letter of the rule set: no range.
    bool absentCode = false;
};

// The bands of a boundary table, AA first, with their counts and the class average.
struct BandSummary {
    double fLimit = 0;
    double aaLimit = 0;
    std::vector<BandRow> rows;
    BandCounts counts;  // of the eight bands; none with a rule set of other letters
    double classAverage = 0;
    // The limits overlapped: the counts and the average are those of the letters the
    // students got, not of the overlapping bands the result file counts.
    bool outOfOrder = false;
};

// The note the summary and the report give on the result file's scores.
inline constexpr const char* ResultFileScoresNote =
    "SONUC DOSYASI NOTLARI ONDALIKSIZ GOSTERIR; HARFLER NOTLARIN TAMAMINDAN VERILIR";

// The note the exports give a table whose limits were out of order.
inline constexpr const char* OutOfOrderNote =
    "SINIRLAR SIRALI DEGILDI: SAYILAR VE ORTALAMA OGRENCILERIN ALDIGI HARFLERDEN; SONUC "
    "DOSYASININ TABLOSU ORTUSEN ARALIKLARI SAYAR";

// What describes the scores of the class.
struct ScoreFigures {
    int n = 0;
    int leftOut = 0;               // left out of the proposal's mean and deviation by the cut
    double mean = 0;               // of every score
    double standardDeviation = 0;  // of every score, divisor N
    double proposalMean = 0;       // the mean and deviation behind the proposal
    double proposalStandardDeviation = 0;
    double lowerQuartile = 0;
    double median = 0;
    double upperQuartile = 0;
    double lowest = 0;
    double highest = 0;
    int zeros = 0;
    // The scores behind the proposal's mean and deviation: every score but those the
    // cut or a rule set's limits left out.
    int keptCount = 0;
    std::optional<double> cut = {};  // the score below which the cut left scores out
};

struct StudentRow {
    int position = 0;       // in the score file, from 1
    std::string number;     // empty when not known
    std::string name = {};  // UTF-8 as the sheet had it; empty when not known
    double score = 0;
    std::string letter;
    int rank = 0;  // 1 for the highest score; equal scores share the better rank
    // Each component's cell in the course's order as the sheet showed it: a mark, empty
    // or an absence code; empty for a one-exam class.
    std::vector<std::string> components = {};
    // Absent from a component: the letter is the absent letter or code, and the score
    // and the rank mean nothing.
    bool absent = false;
    bool finalFloored = false;  // the final was under the floor: the lowest letter
    // Why the student is out of the statistics (AbsentReason, BelowLimitReason,
    // AboveLimitReason or another short text); empty: kept.
    std::string leftOut = {};
};

// The reasons a student is out of the statistics, as the exports show them.
inline constexpr const char* AbsentReason = "GIRMEDI";
inline constexpr const char* BelowLimitReason = "ALT SINIRIN ALTINDA";
inline constexpr const char* AboveLimitReason = "UST SINIRIN USTUNDE";

// Everything the exports show, gathered once from the finished run.
struct ExportTables {
    std::string folder;  // the course folder
    // The course's title as the teacher gave it; empty: none.
    std::string title = {};
    ScoreFigures figures;
    BandSummary proposed;
    BandSummary accepted;
    std::vector<StudentRow> students;
    bool hasNumbers = false;
    bool hasNames = false;  // the import kept a name column: students have their names
    // The rule set of the run, when it has one.
    std::optional<RuleReport> rules = {};
    // The components of the course's raw mark with their weights; empty for a
    // one-exam class.
    std::vector<MarkComponent> components = {};
    std::string finalComponent = {};        // the final exam's component; empty: none
    std::optional<double> finalFloor = {};  // a final under it gives the lowest letter
    // The other course folders graded together with this one; empty: graded alone.
    std::vector<std::string> jointWith = {};

    // True when the bands are AA .. F, which the charts draw.
    bool HasEightBands() const {
        const auto letters = std::count_if(accepted.rows.begin(), accepted.rows.end(),
                                           [](const BandRow& row) { return !row.absentCode; });
        return letters == BandCount;
    }
    // The largest count of the proposed and the accepted bands: the scale of head
    // counts that both charts share.
    int ChartScale() const;
};

// The bands of a boundary table with their counts, percents of the n scores and the
// class average, AA first.
BandSummary SummariseBands(double fLimit, double aaLimit, const BoundaryTable& table,
                           const BandCounts& counts, double classAverage, int n);

// The letters of a rule set of other than eight letters, top first, as its outcome
// gives them, with the percents of its n students; absent students whose code is no
// letter of the set follow in a row of their own, so that the counts add up to n.
BandSummary SummariseRuleLetters(const RuleOutcome& outcome, int n);

// The figures of the scores read; leftOut and proposal: the cut and the mean and
// deviation behind the proposal, of the scores the cut kept.
ScoreFigures DescribeScores(const ScoreRead& read, int leftOut, const Statistics& proposal);

// Every student in the score file's order with the letter, the rank and the number
// by position (numbers: one per score, or empty).
std::vector<StudentRow> ListStudents(const ScoreList& scores, const StudentLetters& letters,
                                     const std::vector<std::string>& numbers);

// The same with the letters a rule set of other than eight letters gave.
std::vector<StudentRow> ListStudents(const ScoreList& scores, const RuleOutcome& outcome,
                                     const std::vector<std::string>& numbers);

// Gives the students their names by position when there is one for each of them
// (names: the names file's lines, or empty), and sets hasNames.
void AttachStudentNames(ExportTables& tables, const std::vector<std::string>& names);

struct Quartiles {
    double lower = 0;
    double median = 0;
    double upper = 0;
};

// The quartiles of at least one score by linear interpolation between the sorted
// scores: the quartile p lies at the place 1 + (N - 1) p of the sorted list, between
// the two scores around it when that place is not whole.
Quartiles ComputeQuartiles(const ScoreList& scores);

}  // namespace delkamo
