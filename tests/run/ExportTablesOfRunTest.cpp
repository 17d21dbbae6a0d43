/*
 * Tests the export tables of a graded run. These cover quartiles by linear interpolation,
 * per-student rows with numbers and ranks, and band summaries for the proposed and accepted
 * limits. They also cover the results CSV in both styles, CSV cell quoting, and the plain-text
 * summary, including what --exclude-below leaves out of the proposal. The fixture writes a job
 * file, eight scores and eight numbers into a temporary folder and makes it the current directory.
 * Graded replays scripted answers through RunGrading, then builds the tables with
 * CollectExportTables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/ExportTables.h"
#include "export/ResultsCsv.h"
#include "export/Summary.h"
#include "input/Blanks.h"
#include "input/NumbersFile.h"
#include "run/ExportTablesOfRun.h"
#include "run/RunGrading.h"
#include "sheet/CsvSheet.h"
#include "support/CallLogToolkit.h"
#include "support/TestFolders.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::CurrentDirectory;
using testing::JobFileText;
using testing::MakeScores;
using testing::TempFolder;

struct QuartileCase {
    std::vector<double> scores;
    Quartiles expected;
};

// Worked by hand: the quartile p sits at the place 1 + (N - 1) p of the sorted scores.
const QuartileCase QuartileCases[] = {
    {{5, 1, 4, 2, 3}, {2, 3, 4}},                         // odd N: whole places
    {{4, 1, 3, 2}, {1.75, 2.5, 3.25}},                    // even N: places 1.75, 2.5, 3.25
    {{10, 0, 5, 5, 20, 15}, {5, 7.5, 13.75}},             // 0 5 5 10 15 20
    {{7}, {7, 7, 7}},                                     // one score
    {{60, 40, 80, 50, 70, 90, 30}, {45, 60, 75}},         // odd N: places 2.5, 4, 5.5
    {{0, 0, 0, 100, 100, 100, 100, 100}, {0, 100, 100}},  // places 2.75, 4.5, 6.25
};

TEST(QuartilesTest, InterpolateBetweenTheSortedScores) {
    for (const QuartileCase& c : QuartileCases) {
        // The scores are given unsorted, so ComputeQuartiles has to order them itself.
        const Quartiles q = ComputeQuartiles(MakeScores(c.scores));
        SCOPED_TRACE(::testing::PrintToString(c.scores));
        EXPECT_DOUBLE_EQ(q.lower, c.expected.lower);
        EXPECT_DOUBLE_EQ(q.median, c.expected.median);
        EXPECT_DOUBLE_EQ(q.upper, c.expected.upper);
    }
}

// A graded class of eight: the scores 57, 63, 69, 70, 80, 85, 94 and an absent 0, the
// proposal accepted, numbers beside the job file.
class ExportTablesTest : public ::testing::Test {
protected:
    // inFolder is declared after folder, so the folder exists before it becomes the current
    // directory; default settings name no job file.
    ExportTablesTest() : inFolder(folder.path) {
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", "57\r\n63\r\n69\r\n70\r\n80\r\n85\r\n94.5\r\n0\r\n999\r\n");
        // The fifth number carries its own quotes and a comma, so the tests can see it kept as
        // written.
        folder.Write("NUMARALAR.TXT", "A1\r\nA2\r\nA3\r\nA4\r\n\"A,5\"\r\nA6\r\nA7\r\nA8\r\n");
    }

    ExportTables Graded(std::vector<std::string> answers, const RunSettings& settings = {}) {
        toolkit.answers.assign(answers.begin(), answers.end());
        state = RunGrading(toolkit, settings);
        // ReadStudentNumbers is told to expect 8 numbers; with a different score count the tables
        // report no numbers.
        return CollectExportTables(state, ReadStudentNumbers(folder.path, 8), "DERS");
    }

    TempFolder folder;
    CurrentDirectory inFolder;
    CallLogToolkit toolkit;
    GradingState state;
};

TEST_F(ExportTablesTest, StudentsCarryTheRunsLettersTheirNumbersAndRanks) {
    const ExportTables tables = Graded({"E", ""});
    ASSERT_TRUE(tables.hasNumbers);
    ASSERT_EQ(tables.students.size(), 8u);
    // The highest score, 94.5 at position 7, ranks 1; the absent 0 at position 8 ranks last.
    const std::vector<int> ranks{7, 6, 5, 4, 3, 2, 1, 8};
    for (int i = 1; i <= 8; ++i) {
        const StudentRow& s = tables.students[i - 1];
        EXPECT_EQ(s.position, i);
        EXPECT_EQ(s.score, state.read.scores.X(i));
        EXPECT_EQ(s.letter, TrimBlanks(state.letters.G(i)));
        EXPECT_EQ(s.rank, ranks[i - 1]);
    }
    EXPECT_EQ(tables.students[4].number, "\"A,5\"");
}

TEST_F(ExportTablesTest, EqualScoresShareTheBetterRank) {
    folder.Write("NOTLAR.TXT", "50\r\n70\r\n50\r\n90\r\n70\r\n999\r\n");
    const ExportTables tables = Graded({"E", ""});
    std::vector<int> ranks;
    for (const StudentRow& s : tables.students) ranks.push_back(s.rank);
    // With 50 70 50 90 70, 90 ranks 1, both 70s share 2, and both 50s share 4, so rank 3 is
    // skipped.
    EXPECT_EQ(ranks, (std::vector<int>{4, 2, 4, 1, 2}));
    EXPECT_FALSE(tables.hasNumbers) << "eight numbers for five scores";
    EXPECT_EQ(tables.students[0].number, "");
}

TEST_F(ExportTablesTest, PercentagesAddUpForTheProposedAndTheAcceptedLimits) {
    const ExportTables tables = Graded({"H", "50", "90", "H", "E", ""});
    for (const BandSummary* bands : {&tables.proposed, &tables.accepted}) {
        int counted = 0;
        double percents = 0;
        for (const BandRow& row : bands->rows) {
            counted += row.count;
            percents += row.percent;
            // Each percent is taken over all 8 students, and the cumulative percent adds the rows
            // above it.
            EXPECT_DOUBLE_EQ(row.percent, 100.0 * row.count / 8);
            EXPECT_DOUBLE_EQ(row.cumulativePercent, 100.0 * counted / 8);
        }
        EXPECT_EQ(counted, 8);
        EXPECT_NEAR(percents, 100, 1e-9);
        EXPECT_EQ(bands->rows.back().cumulativePercent, 100);
    }
    EXPECT_EQ(tables.accepted.counts, state.counts);
    EXPECT_EQ(tables.proposed.counts, state.initialCounts);
    // Rows run from the top letter down. The typed 90 opens the first row and the typed 50 is the
    // boundary of the last two rows.
    EXPECT_EQ(tables.accepted.rows[0].lower, 90);
    EXPECT_EQ(tables.accepted.rows[0].upper, 100);
    EXPECT_EQ(tables.accepted.rows[7].lower, 0);
    EXPECT_EQ(tables.accepted.rows[7].upper, 50);
    EXPECT_EQ(tables.accepted.rows[6].lower, 50);
    // The proposed top row starts at B(8) of the proposed limit table.
    EXPECT_EQ(tables.proposed.rows[0].lower, state.proposedTable.B(8));
}

TEST_F(ExportTablesTest, CsvReadsBackInBothStyles) {
    const ExportTables tables = Graded({"E", ""});
    for (CsvStyle style : {CsvStyle::Rfc4180, CsvStyle::ExcelTr}) {
        std::string csv = ResultsCsv(tables, style);
        const bool excel = style == CsvStyle::ExcelTr;
        // Only the Excel style begins with a three-byte prefix, which is cut off before parsing.
        ASSERT_EQ(csv.starts_with("\xEF\xBB\xBF"), excel);
        if (excel) csv.erase(0, 3);
        const Sheet sheet = ParseSheet(csv, "csv");
        EXPECT_EQ(sheet.separator, excel ? ';' : ',');
        const std::vector<SheetRow>& rows = sheet.rows;
        // The rows are the header, eight students, the letter table's header, eight letter rows,
        // and the class mean.
        ASSERT_EQ(rows.size(), 1 + 8 + 1 + 8 + 1u);
        EXPECT_EQ(rows[0], (SheetRow{"SIRA", "NUMARA", "NOT", "HARF", "DERECE"}));
        // The number's own quotes survive the round trip through CSV quoting and parsing.
        EXPECT_EQ(rows[5], (SheetRow{"5", "\"A,5\"", "80", tables.students[4].letter, "3"}));
        EXPECT_EQ(rows[7],
                  (SheetRow{"7", "A7", excel ? "94,5" : "94.5", tables.students[6].letter, "1"}));
        EXPECT_EQ(rows[9][0], "HARF");
        EXPECT_EQ(rows[17][0], "F");
        EXPECT_EQ(rows[17][5], excel ? "100,0" : "100.0");
        EXPECT_EQ(rows[18][0], "SINIF ORTALAMASI");
        EXPECT_EQ(csv.find('\n'), csv.find("\r\n") + 1) << "lines end with CR LF";
    }
}

TEST(CsvCellTest, QuotesOnlyWhatNeedsIt) {
    // A cell is quoted only when it holds the separator, a quote or a newline, and inner quotes
    // are doubled.
    EXPECT_EQ(CsvCell("12", ','), "12");
    EXPECT_EQ(CsvCell("1,2", ','), "\"1,2\"");
    EXPECT_EQ(CsvCell("1,2", ';'), "1,2");
    EXPECT_EQ(CsvCell("a;b", ';'), "\"a;b\"");
    EXPECT_EQ(CsvCell("say \"x\"", ','), "\"say \"\"x\"\"\"");
    EXPECT_EQ(CsvCell("a\nb", ','), "\"a\nb\"");
}

// Returns the last space-separated word of the line that starts with the label and a colon. A
// missing label returns a readable marker, so the comparison fails with a clear message.
std::string FigureLine(const std::string& summary, const std::string& label) {
    const std::size_t start = summary.find(label + ":");
    if (start == std::string::npos) return "(missing " + label + ")";
    // On the summary's last line with no CR LF, end is npos, and substr takes the rest of the
    // text.
    const std::size_t end = summary.find("\r\n", start);
    const std::string line = summary.substr(start, end - start);
    return line.substr(line.find_last_of(' ') + 1);
}

TEST_F(ExportTablesTest, SummaryGivesTheFiguresOfAHandWorkedClass) {
    // Sorted: 0 57 63 69 70 80 85 94.5; sum 518.5; places 2.75, 4.5, 6.25.
    const std::string summary = SummaryText(Graded({"E", ""}));
    EXPECT_EQ(FigureLine(summary, "NOT SAYISI (N)"), "8");
    EXPECT_EQ(FigureLine(summary, "--exclude-below ILE BIRAKILAN"), "0");
    // 518.5 / 8 = 64.8125, printed with two decimals.
    EXPECT_EQ(FigureLine(summary, "ORTALAMA"), "64.81");
    EXPECT_EQ(FigureLine(summary, "STANDART SAPMA (N ILE BOLEREK)"),
              "26.99");  // sqrt(sum of squared deviations / 8)
    EXPECT_EQ(FigureLine(summary, "1. CEYREK (Q1)"), "61.50");  // 57 + 0.75 * 6
    // The median sits at place 4.5, halfway between 69 and 70.
    EXPECT_EQ(FigureLine(summary, "ORTANCA (MEDYAN)"), "69.50");
    EXPECT_EQ(FigureLine(summary, "3. CEYREK (Q3)"), "81.25");  // 80 + 0.25 * 5
    EXPECT_EQ(FigureLine(summary, "EN DUSUK NOT"), "0.00");
    EXPECT_EQ(FigureLine(summary, "EN YUKSEK NOT"), "94.50");
    EXPECT_EQ(FigureLine(summary, "SIFIR ALAN OGRENCI SAYISI"), "1");
    EXPECT_NE(summary.find("ONERILEN SINIRLAR (F SINIRI"), std::string::npos);
    EXPECT_NE(summary.find("KABUL EDILEN SINIRLAR (F SINIRI"), std::string::npos);
    EXPECT_NE(summary.find("DOGRUSAL ARA DEGER"), std::string::npos) << "the quartile method";
    // Only printable ASCII and line breaks may appear in the summary.
    for (char c : summary) ASSERT_TRUE(c == '\r' || c == '\n' || (c >= ' ' && c <= '~'));
}

TEST_F(ExportTablesTest, FiguresTellTheScoresTheLimitsCameFrom) {
    const ScoreFigures all = Graded({"E", ""}).figures;
    EXPECT_EQ(all.keptCount, 8);
    EXPECT_FALSE(all.cut);
    // Without a cut, the proposal is worked from every score.
    EXPECT_DOUBLE_EQ(all.proposalMean, all.mean);
    const ScoreFigures cut = Graded({"E", ""}, {.jobFile = {}, .excludeBelow = 1}).figures;
    EXPECT_EQ(cut.keptCount, 7) << "the absent 0 left out";
    EXPECT_EQ(cut.cut, std::optional<double>(1));
    // The cut drops only the 0, so the proposal's sum stays 518.5 over 7 scores while n still
    // counts 8.
    EXPECT_NEAR(cut.proposalMean, 518.5 / 7, 1e-9);
    EXPECT_EQ(cut.n, 8);
}

TEST_F(ExportTablesTest, SummarySaysWhatTheCutLeftOutOfTheProposal) {
    const std::string summary = SummaryText(Graded({"E", ""}, {.jobFile = {}, .excludeBelow = 1}));
    EXPECT_EQ(FigureLine(summary, "--exclude-below ILE BIRAKILAN"), "1");
    EXPECT_EQ(FigureLine(summary, "ORTALAMA"), "64.81") << "of every score";
    EXPECT_EQ(FigureLine(summary, "ONERININ ORTALAMASI"), "74.07") << "518.5 / 7";
    EXPECT_EQ(FigureLine(summary, "NOT SAYISI (N)"), "8");
}

}  // namespace
}  // namespace delkamo
