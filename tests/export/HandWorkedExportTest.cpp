/*
 * Checks the grading chain against values worked out by hand: limits to band table, head counts,
 * letters, ranks and class average, plus the CSV and summary built on them. Grade runs
 * BuildBoundaryTable, CountGradeBands and AssignLetters in that order on one Grading, and Bands
 * passes their results with the class average to SummariseBands. Five hand-worked classes drive
 * two parameterised tests, one on band rows and one on student letters and ranks. An eight-score
 * class then goes through DescribeScores, Bands and ListStudents into ExportTables for the CSV and
 * summary checks. A three-score class shows how leaving a score out of the proposal changes the
 * summary.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "export/ExportTables.h"
#include "export/ResultsCsv.h"
#include "export/Summary.h"
#include "format/NumberText.h"
#include "grading/Bands.h"
#include "grading/Boundaries.h"
#include "grading/Statistics.h"
#include "support/TestTables.h"

// Every expected value in this file was worked out by hand from the scores and the
// limits written beside it, never from the tables being checked.

namespace delkamo {
namespace {

using testing::MakeScores;
using testing::SumOf;

std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A class graded under the limits: its band table, letters and head counts.
struct Grading {
    BoundaryTable table;
    BandCounts counts;
    StudentLetters letters;
};

// The table must be built first, because counting and assigning letters both read it.
Grading Grade(const ScoreList& scores, double fLimit, double aaLimit) {
    Grading g;
    BuildBoundaryTable(fLimit, aaLimit, g.table);
    CountGradeBands(scores, g.table, g.counts);
    AssignLetters(scores, g.table, g.letters);
    return g;
}

BandSummary Bands(const ScoreList& scores, double fLimit, double aaLimit) {
    const Grading g = Grade(scores, fLimit, aaLimit);
    // The class average is worked out from the head counts and N, not from the scores themselves.
    return SummariseBands(fLimit, aaLimit, g.table, g.counts, ClassAverage(g.counts, scores.N()),
                          scores.N());
}

// The lowest and highest scores are taken as given, not worked out from the scores.
ScoreRead ReadOf(const ScoreList& scores, double lowest, double highest) {
    return {.scores = scores,
            .scoreSum = SumOf(scores),
            .lowestScore = lowest,
            .highestScore = highest};
}

// "letter lower upper count percent cumulative", the numbers as the exports round them.
std::string RowText(const BandRow& row) {
    return row.letter + " " + DecimalText(row.lower, 3) + " " + DecimalText(row.upper, 3) + " " +
           std::to_string(row.count) + " " + DecimalText(row.percent, 1) + " " +
           DecimalText(row.cumulativePercent, 1);
}

struct HandWorkedClass {
    std::string name;
    std::vector<double> scores;
    double fLimit;
    double aaLimit;
    std::vector<std::string> rows;  // AA first, as RowText writes them
    std::string classAverage;
    std::vector<std::string> letters;  // in the scores' order
    std::vector<int> ranks;
};

void PrintTo(const HandWorkedClass& c, std::ostream* out) {
    *out << c.name;
}

// Doubled points are AA 8, BA 7, BB 6, CC 4, DC 3, DD 2 and F 0, and the average is their sum over
// 2N. The average is cut to two decimals before DecimalText sees it. So 1.666... gives 1.66,
// although DecimalText rounds the mean 64.1875 to 64.19 in the summary below.
const HandWorkedClass HandWorkedClasses[] = {
    // Bands 8 wide from 40: AA 91 88, BB 74, CC 58 60 63.5, DD 44, F 35.
    // Doubled points 2*8 + 6 + 3*4 + 2 = 36; 36 / 2 / 8 = 2.25.
    {"EightScoresWithEmptyBandsBetweenFullOnes",
     {91, 58, 35, 88, 60, 74, 44, 63.5},
     40,
     88,
     {"AA 88.000 100.000 2 25.0 25.0", "BA 80.000 88.000 0 0.0 25.0",
      "BB 72.000 80.000 1 12.5 37.5", "CB 64.000 72.000 0 0.0 37.5", "CC 56.000 64.000 3 37.5 75.0",
      "DC 48.000 56.000 0 0.0 75.0", "DD 40.000 48.000 1 12.5 87.5", "F 0.000 40.000 1 12.5 100.0"},
     "2.25",
     {"AA", "CC", "F", "AA", "CC", "BB", "DD", "CC"},
     {1, 6, 8, 2, 5, 3, 7, 4}},
    // The same class under bands 5 wide from 50: AA 91 88, BB 74, CC 60 63.5, DC 58,
    // F 35 44. Doubled points 16 + 6 + 8 + 3 = 33; 33 / 2 / 8 = 2.0625, cut to 2.06.
    {"EightScoresUnderNarrowerBands",
     {91, 58, 35, 88, 60, 74, 44, 63.5},
     50,
     80,
     {"AA 80.000 100.000 2 25.0 25.0", "BA 75.000 80.000 0 0.0 25.0",
      "BB 70.000 75.000 1 12.5 37.5", "CB 65.000 70.000 0 0.0 37.5", "CC 60.000 65.000 2 25.0 62.5",
      "DC 55.000 60.000 1 12.5 75.0", "DD 50.000 55.000 0 0.0 75.0", "F 0.000 50.000 2 25.0 100.0"},
     "2.06",
     {"AA", "DC", "F", "AA", "CC", "BB", "F", "CC"},
     {1, 6, 8, 2, 5, 3, 7, 4}},
    // Thirds that do not divide evenly; limits at 45 + 50/6 k. Doubled points 8 + 2 = 10;
    // 10 / 2 / 3 = 1.666..., cut to 1.66.
    {"ThreeScoresFromZeroToHundred",
     {0, 50, 100},
     45,
     95,
     {"AA 95.000 100.000 1 33.3 33.3", "BA 86.667 95.000 0 0.0 33.3", "BB 78.333 86.667 0 0.0 33.3",
      "CB 70.000 78.333 0 0.0 33.3", "CC 61.667 70.000 0 0.0 33.3", "DC 53.333 61.667 0 0.0 33.3",
      "DD 45.000 53.333 1 33.3 66.7", "F 0.000 45.000 1 33.3 100.0"},
     "1.66",
     {"F", "DD", "AA"},
     {3, 2, 1}},
    // A score on a limit belongs to the band above it; just below, to the band below.
    // Doubled points 8 + 7 + 3 + 2 = 20; 20 / 2 / 5 = 2.
    {"FiveScoresOnAndJustBelowTheLimits",
     {40, 70, 45, 39.99, 69.99},
     40,
     70,
     {"AA 70.000 100.000 1 20.0 20.0", "BA 65.000 70.000 1 20.0 40.0",
      "BB 60.000 65.000 0 0.0 40.0", "CB 55.000 60.000 0 0.0 40.0", "CC 50.000 55.000 0 0.0 40.0",
      "DC 45.000 50.000 1 20.0 60.0", "DD 40.000 45.000 1 20.0 80.0",
      "F 0.000 40.000 1 20.0 100.0"},
     "2.00",
     {"DD", "AA", "DC", "F", "BA"},
     {4, 1, 3, 5, 2}},
    // Pairs of equal scores share the better rank; no AA, no F.
    // Doubled points 2 * 7 + 2 * 4 = 22; 22 / 2 / 4 = 2.75.
    {"FourScoresInEqualPairs",
     {60, 75, 60, 75},
     50,
     80,
     {"AA 80.000 100.000 0 0.0 0.0", "BA 75.000 80.000 2 50.0 50.0", "BB 70.000 75.000 0 0.0 50.0",
      "CB 65.000 70.000 0 0.0 50.0", "CC 60.000 65.000 2 50.0 100.0",
      "DC 55.000 60.000 0 0.0 100.0", "DD 50.000 55.000 0 0.0 100.0", "F 0.000 50.000 0 0.0 100.0"},
     "2.75",
     {"CC", "BA", "CC", "BA"},
     {3, 1, 3, 1}},
};

class HandWorkedClassTest : public ::testing::TestWithParam<HandWorkedClass> {};

TEST_P(HandWorkedClassTest, BandsCarryTheirOwnCountsPercentsAndLimits) {
    const HandWorkedClass& c = GetParam();
    // The summary must carry the case's limits back unchanged, beside the rows and average.
    const BandSummary bands = Bands(MakeScores(c.scores), c.fLimit, c.aaLimit);
    std::vector<std::string> rows;
    for (const BandRow& row : bands.rows) rows.push_back(RowText(row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(DecimalText(bands.classAverage, 2), c.classAverage);
    EXPECT_EQ(bands.fLimit, c.fLimit);
    EXPECT_EQ(bands.aaLimit, c.aaLimit);
}

TEST_P(HandWorkedClassTest, StudentsCarryTheirOwnLettersAndRanks) {
    const HandWorkedClass& c = GetParam();
    const ScoreList scores = MakeScores(c.scores);
    const Grading g = Grade(scores, c.fLimit, c.aaLimit);
    std::vector<std::string> numbers;
    // The numbers N1, N2 and so on are made up so each output row can be matched to its input
    // position.
    for (std::size_t i = 1; i <= c.scores.size(); ++i) numbers.push_back("N" + std::to_string(i));
    // ListStudents keeps the input order and numbers positions from 1. Ranks come from the scores,
    // and equal scores share the better rank, so the last class's two 75s are both 1 and its two
    // 60s both 3.
    const std::vector<StudentRow> students = ListStudents(scores, g.letters, numbers);
    ASSERT_EQ(students.size(), c.scores.size());
    std::vector<std::string> letters;
    std::vector<int> ranks;
    for (std::size_t i = 0; i < students.size(); ++i) {
        const StudentRow& s = students[i];
        EXPECT_EQ(s.position, static_cast<int>(i) + 1);
        EXPECT_EQ(s.number, "N" + std::to_string(i + 1));
        EXPECT_EQ(s.score, c.scores[i]);
        letters.push_back(s.letter);
        ranks.push_back(s.rank);
    }
    EXPECT_EQ(letters, c.letters);
    EXPECT_EQ(ranks, c.ranks);
}

INSTANTIATE_TEST_SUITE_P(Classes, HandWorkedClassTest, ::testing::ValuesIn(HandWorkedClasses),
                         [](const auto& instance) { return instance.param.name; });

// The eight scores above, numbered 101 to 108 with "10,5" fifth, proposed at 50 and
// 80, accepted at 40 and 88.
ExportTables EightScoreTables() {
    const std::vector<double> values{91, 58, 35, 88, 60, 74, 44, 63.5};
    const ScoreList scores = MakeScores(values);
    return {.folder = "MAT101",
            .title = "Matematik \xc4\xb0\xc3\xa7in \xc3\x96l\xc3\xa7me",  // İçin Ölçme
            .figures =
                DescribeScores(ReadOf(scores, 35, 91), 0, ComputeStatistics(scores, SumOf(scores))),
            .proposed = Bands(scores, 50, 80),
            .accepted = Bands(scores, 40, 88),
            .students = ListStudents(scores, Grade(scores, 40, 88).letters,
                                     {"101", "102", "103", "104", "10,5", "106", "107", "108"}),
            .hasNumbers = true};
}

struct CsvCase {
    CsvStyle style;
    std::string expected;
};

TEST(HandWorkedCsvTest, WritesTheStudentsAndTheAcceptedBandsInBothStyles) {
    // Both styles write the accepted letters and bands, with the title in a final DERS row. RFC
    // 4180 quotes "10,5" because it holds the separator; the semicolon style writes it bare.
    // Scores show only the decimals they need, 91 and 63.5.
    const CsvCase cases[] = {
        {CsvStyle::Rfc4180, CrLfLines({"SIRA,NUMARA,NOT,HARF,DERECE",
                                       "1,101,91,AA,1",
                                       "2,102,58,CC,6",
                                       "3,103,35,F,8",
                                       "4,104,88,AA,2",
                                       "5,\"10,5\",60,CC,5",
                                       "6,106,74,BB,3",
                                       "7,107,44,DD,7",
                                       "8,108,63.5,CC,4",
                                       "",
                                       "HARF,ALT SINIR,UST SINIR,KISI SAYISI,YUZDE,KUMULATIF YUZDE",
                                       "AA,88.000,100.000,2,25.0,25.0",
                                       "BA,80.000,88.000,0,0.0,25.0",
                                       "BB,72.000,80.000,1,12.5,37.5",
                                       "CB,64.000,72.000,0,0.0,37.5",
                                       "CC,56.000,64.000,3,37.5,75.0",
                                       "DC,48.000,56.000,0,0.0,75.0",
                                       "DD,40.000,48.000,1,12.5,87.5",
                                       "F,0.000,40.000,1,12.5,100.0",
                                       "",
                                       "SINIF ORTALAMASI,2.25",
                                       "DERS,Matematik \xc4\xb0\xc3\xa7in \xc3\x96l\xc3\xa7me"})},
        {CsvStyle::ExcelTr,
         "\xEF\xBB\xBF" + CrLfLines({"SIRA;NUMARA;NOT;HARF;DERECE",
                                     "1;101;91;AA;1",
                                     "2;102;58;CC;6",
                                     "3;103;35;F;8",
                                     "4;104;88;AA;2",
                                     "5;10,5;60;CC;5",
                                     "6;106;74;BB;3",
                                     "7;107;44;DD;7",
                                     "8;108;63,5;CC;4",
                                     "",
                                     "HARF;ALT SINIR;UST SINIR;KISI SAYISI;YUZDE;KUMULATIF YUZDE",
                                     "AA;88,000;100,000;2;25,0;25,0",
                                     "BA;80,000;88,000;0;0,0;25,0",
                                     "BB;72,000;80,000;1;12,5;37,5",
                                     "CB;64,000;72,000;0;0,0;37,5",
                                     "CC;56,000;64,000;3;37,5;75,0",
                                     "DC;48,000;56,000;0;0,0;75,0",
                                     "DD;40,000;48,000;1;12,5;87,5",
                                     "F;0,000;40,000;1;12,5;100,0",
                                     "",
                                     "SINIF ORTALAMASI;2,25",
                                     "DERS;Matematik \xc4\xb0\xc3\xa7in \xc3\x96l\xc3\xa7me"})},
    };
    // One table set feeds both cases, so only the style changes the text.
    const ExportTables tables = EightScoreTables();
    for (const CsvCase& c : cases) {
        EXPECT_EQ(ResultsCsv(tables, c.style), c.expected);
    }
}

TEST(HandWorkedSummaryTest, GivesTheFiguresAndBothBandTables) {
    // Sorted: 35 44 58 60 63.5 74 88 91, sum 513.5, mean 64.1875; the squared
    // deviations add up to 2697.96875, so the deviation is sqrt(337.24609375) = 18.364.
    // Quartiles at the places 2.75, 4.5 and 6.25: 44 + 0.75 * 14, 60 + 0.5 * 3.5,
    // 74 + 0.25 * 14.
    const std::string expected = CrLfLines({
        "DELKAMO OZET",
        "============",
        "KLASOR: MAT101",
        "DERS: Matematik \xc4\xb0\xc3\xa7in \xc3\x96l\xc3\xa7me",
        "",
        "NOT SAYISI (N):                            8",
        "--exclude-below ILE BIRAKILAN:             0",
        "ORTALAMA:                              64.19",
        "STANDART SAPMA (N ILE BOLEREK):        18.36",
        "1. CEYREK (Q1):                        54.50",
        "ORTANCA (MEDYAN):                      61.75",
        "3. CEYREK (Q3):                        77.50",
        "EN DUSUK NOT:                          35.00",
        "EN YUKSEK NOT:                         91.00",
        "SIFIR ALAN OGRENCI SAYISI:                 0",
        "",
        "CEYREKLER VE ORTANCA KUCUKTEN BUYUGE SIRALANMIS N NOTTA",
        "1 + (N-1)/4., 1 + (N-1)/2. VE 1 + 3(N-1)/4. SIRADAKI DEGERLERDIR;",
        "SIRA KESIRLI ISE IKI KOMSU NOT ARASINDA DOGRUSAL ARA DEGER ALINIR.",
        "",
        "ONERILEN SINIRLAR (F SINIRI 50.000, AA SINIRI 80.000)",
        "HARF   ALT SINIR  UST SINIR   KISI    YUZDE  KUMULATIF",
        "AA        80.000    100.000      2     25.0       25.0",
        "BA        75.000     80.000      0      0.0       25.0",
        "BB        70.000     75.000      1     12.5       37.5",
        "CB        65.000     70.000      0      0.0       37.5",
        "CC        60.000     65.000      2     25.0       62.5",
        "DC        55.000     60.000      1     12.5       75.0",
        "DD        50.000     55.000      0      0.0       75.0",
        "F          0.000     50.000      2     25.0      100.0",
        "SINIF ORTALAMASI (4.00 UZERINDEN): 2.06",
        "",
        "KABUL EDILEN SINIRLAR (F SINIRI 40.000, AA SINIRI 88.000)",
        "HARF   ALT SINIR  UST SINIR   KISI    YUZDE  KUMULATIF",
        "AA        88.000    100.000      2     25.0       25.0",
        "BA        80.000     88.000      0      0.0       25.0",
        "BB        72.000     80.000      1     12.5       37.5",
        "CB        64.000     72.000      0      0.0       37.5",
        "CC        56.000     64.000      3     37.5       75.0",
        "DC        48.000     56.000      0      0.0       75.0",
        "DD        40.000     48.000      1     12.5       87.5",
        "F          0.000     40.000      1     12.5      100.0",
        "SINIF ORTALAMASI (4.00 UZERINDEN): 2.25",
        "",
        "YUZDELER N NOTA GORE, KUMULATIF YUZDE AA'DAN O HARFE KADAR OLANLARIN.",
        "SONUC DOSYASI NOTLARI ONDALIKSIZ GOSTERIR; HARFLER NOTLARIN TAMAMINDAN VERILIR.",
    });
    // The proposed table (50, 80) comes before the accepted one (40, 88), each headed by its
    // limits, and the title adds a DERS line under the folder.
    EXPECT_EQ(SummaryText(EightScoreTables()), expected);
}

TEST(HandWorkedSummaryTest, SaysWhatTheCutLeftOutOfTheProposal) {
    // 0 50 100 with the zero left out of the proposal: every score's mean 50 and
    // deviation sqrt(5000 / 3) = 40.82; the proposal's 75 and 25. Quartiles at the
    // places 1.5, 2 and 2.5.
    const ScoreList scores = MakeScores({0, 50, 100});
    const ExportTables tables{
        .folder = "FIZ102",
        .figures = DescribeScores(ReadOf(scores, 0, 100), 1,
                                  ComputeStatisticsAtOrAbove(scores, 1).statistics),
        .proposed = Bands(scores, 45, 95),
        .accepted = Bands(scores, 45, 95),
        .students = {},
        .hasNumbers = false};
    const std::string expected = CrLfLines({
        "NOT SAYISI (N):                            3",
        "--exclude-below ILE BIRAKILAN:             1",
        "ORTALAMA:                              50.00",
        "STANDART SAPMA (N ILE BOLEREK):        40.82",
        "ONERININ ORTALAMASI:                   75.00",
        "ONERININ STANDART SAPMASI:             25.00",
        "1. CEYREK (Q1):                        25.00",
        "ORTANCA (MEDYAN):                      50.00",
        "3. CEYREK (Q3):                        75.00",
        "EN DUSUK NOT:                           0.00",
        "EN YUKSEK NOT:                        100.00",
        "SIFIR ALAN OGRENCI SAYISI:                 1",
        "",
        "CEYREKLER VE ORTANCA KUCUKTEN BUYUGE SIRALANMIS N NOTTA",
        "1 + (N-1)/4., 1 + (N-1)/2. VE 1 + 3(N-1)/4. SIRADAKI DEGERLERDIR;",
        "SIRA KESIRLI ISE IKI KOMSU NOT ARASINDA DOGRUSAL ARA DEGER ALINIR.",
        "ONERILEN SINIRLAR, BIRAKILAN NOTLAR DISINDAKI NOTLARIN ORTALAMA VE",
        "STANDART SAPMASINDAN HESAPLANDI; BIRAKILAN NOTLAR DA HARF ALDI.",
        "",
        "ONERILEN SINIRLAR (F SINIRI 45.000, AA SINIRI 95.000)",
    });
    const std::string summary = SummaryText(tables);
    // Only the stretch from the N line to the proposal heading is compared, so the header and band
    // tables are not checked here.
    const std::size_t start = summary.find("NOT SAYISI");
    ASSERT_NE(start, std::string::npos) << summary;
    EXPECT_EQ(summary.substr(start, expected.size()), expected);
}

}  // namespace
}  // namespace delkamo
