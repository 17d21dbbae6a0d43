/*
 * Checks the course-specific parts of the exports, each fed an ExportTables built by hand so that
 * expected output rests on table contents, not on grading. It covers the component columns and
 * statuses of ResultsCsv, the lines of CourseFacts, the block SummaryText adds, the sheets of
 * ResultWorkbook and the absent-code row of SummariseRuleLetters. CourseTables holds a
 * five-student course with two weighted components, a final floor, joint sections and students
 * left out for different reasons. PlainTables strips all of that from the same students, so each
 * test can set the course output against the plain one.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "export/CourseFacts.h"
#include "export/ExportTables.h"
#include "export/ResultsCsv.h"
#include "export/Summary.h"
#include "export/WorkbookTables.h"
#include "format/NumberText.h"

// The writers only format what the tables hold, so the figures and bands below are
// given as they are, not computed from the marks.

namespace delkamo {
namespace {

// Ends every line, the last included, with CR LF, as the exports do.
std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Five students under a rule set of the letters BA, CC and FF, absent ones getting DZ:
// 0210002 absent from the VIZE by "GR", 0210003's FINAL under the floor of 50,
// 0210004 below the lower limit. Raw marks at VIZE 40 %, FINAL 60 %.
ExportTables CourseTables() {
    // Band rows read letter, lower, upper, count, percent and cumulative percent; the counts 1, 1
    // and 3 add up to the five students. The mark "30,5" uses a decimal comma, and the absent
    // student's VIZE holds the code GR instead of a number.
    return {.folder = "MAT101-A",
            .figures = {.n = 5,
                        .leftOut = 0,
                        .mean = 54.325,
                        .standardDeviation = 17.875,
                        .lowerQuartile = 47.875,
                        .median = 57.5,
                        .upperQuartile = 64,
                        .lowest = 26.3,
                        .highest = 76,
                        .zeros = 0,
                        .keptCount = 3},
            .proposed = {.fLimit = 0,
                         .aaLimit = 0,
                         .rows = {{"BA", 70, 100, 1, 20, 20},
                                  {"CC", 50, 70, 1, 20, 40},
                                  {"FF", 0, 50, 3, 60, 100}},
                         .counts = {},
                         .classAverage = 1.1},
            .accepted = {.fLimit = 0,
                         .aaLimit = 0,
                         .rows = {{"BA", 70, 100, 1, 20, 20},
                                  {"CC", 50, 70, 1, 20, 40},
                                  {"FF", 0, 50, 3, 60, 100}},
                         .counts = {},
                         .classAverage = 1.1},
            .students = {{.position = 1,
                          .number = "0210001",
                          .score = 76,
                          .letter = "BA",
                          .rank = 1,
                          .components = {"70", "80"}},
                         {.position = 2,
                          .number = "0210002",
                          .score = 0,
                          .letter = "DZ",
                          .rank = 0,
                          .components = {"GR", "65"},
                          .absent = true,
                          .leftOut = AbsentReason},
                         {.position = 3,
                          .number = "0210003",
                          .score = 60,
                          .letter = "FF",
                          .rank = 2,
                          .components = {"90", "40"},
                          .finalFloored = true},
                         {.position = 4,
                          .number = "0210004",
                          .score = 26.3,
                          .letter = "FF",
                          .rank = 4,
                          .components = {"20", "30,5"},
                          .leftOut = BelowLimitReason},
                         {.position = 5,
                          .number = "0210005",
                          .score = 55,
                          .letter = "CC",
                          .rank = 3,
                          .components = {"55", "55"}}},
            .hasNumbers = true,
            .components = {{"VIZE", 40}, {"FINAL", 60}},
            .finalComponent = "FINAL",
            .finalFloor = 50,
            .jointWith = {"MAT101-B", "MAT101-C"}};
}

// The same students as a one-exam class graded alone with every student kept.
ExportTables PlainTables() {
    // Clears the components, final floor, joint sections and each student's statuses, leaving no
    // course facts. Scores, letters and ranks stay, so the absent student keeps score 0, letter DZ
    // and rank 0.
    ExportTables tables = CourseTables();
    tables.components.clear();
    tables.finalComponent.clear();
    tables.finalFloor.reset();
    tables.jointWith.clear();
    for (StudentRow& s : tables.students) {
        s.components.clear();
        s.absent = s.finalFloored = false;
        s.leftOut.clear();
    }
    return tables;
}

// The band block both table sets share, with the class average after a blank line.
const std::vector<std::string> BandLines{
    "HARF,ALT SINIR,UST SINIR,KISI SAYISI,YUZDE,KUMULATIF YUZDE",
    "BA,70.000,100.000,1,20.0,20.0",
    "CC,50.000,70.000,1,20.0,40.0",
    "FF,0.000,50.000,3,60.0,100.0",
    "",
    "SINIF ORTALAMASI,1.10"};

// Student lines, a blank line, then the band block.
std::string WithBands(const std::vector<std::string>& studentLines) {
    std::string text;
    for (const std::string& line : studentLines) text += line + "\r\n";
    text += "\r\n";
    for (const std::string& line : BandLines) text += line + "\r\n";
    return text;
}

// In the course form the absent student's score and rank cells are empty and DURUM reads GIRMEDI.
// Each component heading carries its weight, and "30,5" comes out as 30.5. The plain form drops
// the component and DURUM columns and prints the absent student's stored 0 for score and rank.
TEST(CourseCsvTest, ShowsComponentsAbsenteesAndStatusesOnlyForACourse) {
    EXPECT_EQ(
        ResultsCsv(CourseTables(), CsvStyle::Rfc4180),
        WithBands({"SIRA,NUMARA,VIZE (%40),FINAL (%60),NOT,HARF,DERECE,DURUM",
                   "1,0210001,70,80,76,BA,1,", "2,0210002,GR,65,,DZ,,GIRMEDI",
                   "3,0210003,90,40,60,FF,2,FINAL BARAJI",
                   "4,0210004,20,30.5,26.3,FF,4,ALT SINIRIN ALTINDA", "5,0210005,55,55,55,CC,3,"}));
    EXPECT_EQ(ResultsCsv(PlainTables(), CsvStyle::Rfc4180),
              WithBands({"SIRA,NUMARA,NOT,HARF,DERECE", "1,0210001,76,BA,1", "2,0210002,0,DZ,0",
                         "3,0210003,60,FF,2", "4,0210004,26.3,FF,4", "5,0210005,55,CC,3"}));
}

// The Turkish Excel style starts with a UTF-8 byte order mark, separates cells with semicolons and
// uses decimal commas, weights included. Student 4, left out and now also floored, gets both
// statuses joined by a comma and a space, its left-out reason first. Only the student part is
// compared, as a prefix.
TEST(CourseCsvTest, WritesMarksInTheStyleAndJoinsStatuses) {
    ExportTables tables = CourseTables();
    tables.components = {{"VIZE", 37.5}, {"FINAL", 62.5}};
    tables.students[3].finalFloored = true;
    const std::string csv = ResultsCsv(tables, CsvStyle::ExcelTr);
    const std::string expected =
        "\xEF\xBB\xBF" + CrLfLines({"SIRA;NUMARA;VIZE (%37,5);FINAL (%62,5);NOT;HARF;DERECE;DURUM",
                                    "1;0210001;70;80;76;BA;1;", "2;0210002;GR;65;;DZ;;GIRMEDI",
                                    "3;0210003;90;40;60;FF;2;FINAL BARAJI",
                                    "4;0210004;20;30,5;26,3;FF;4;ALT SINIRIN ALTINDA, FINAL BARAJI",
                                    "5;0210005;55;55;55;CC;3;"});
    EXPECT_EQ(csv.substr(0, expected.size()), expected);
}

struct FactsCase {
    std::string name;
    ExportTables tables;
    std::vector<std::string> lines;  // "label: value"
};

// Gives Google Test the case name to print for a failing parameter instead of dumping its tables.
void PrintTo(const FactsCase& c, std::ostream* out) {
    *out << c.name;
}

// Without numbers, students are named by position as SIRA n. Student 5 is marked absent with no
// reason and is still listed with the absentees. Clearing the final component and floor drops the
// floor line's parenthesised name and value, and clearing jointWith drops the joint line.
ExportTables WithoutNumbersAndTwoAbsent() {
    ExportTables tables = CourseTables();
    tables.hasNumbers = false;
    tables.jointWith.clear();
    tables.finalComponent.clear();
    tables.finalFloor.reset();
    // Absent without a reason given: absent is reason enough.
    tables.students[4].absent = true;
    tables.students[0].leftOut = AboveLimitReason;
    return tables;
}

// KOPYA is a reason with no fixed wording, and it gets its own line after the above-limit one. No
// absent or floor line appears, since PlainTables cleared those flags.
ExportTables WithAReasonOfItsOwn() {
    ExportTables tables = PlainTables();
    tables.students[1].leftOut = "KOPYA";
    tables.students[0].leftOut = AboveLimitReason;
    return tables;
}

// The expected lines fix the order: components, joint sections, absentees, below limit, above
// limit, then the floor; a reason of its own follows the known ones. A plain class yields no lines
// at all.
const FactsCase FactsCases[] = {
    {"Course",
     CourseTables(),
     {"NOT BILESENLERI: VIZE (%40), FINAL (%60)", "ORTAK DEGERLENDIRME: MAT101-B, MAT101-C",
      "SINAVA GIRMEYEN (ISTATISTIGE KATILMADI): 1 OGRENCI: 0210002",
      "ALT SINIRIN ALTINDA KALAN (ISTATISTIGE KATILMADI): 1 OGRENCI: 0210004",
      "FINALI (FINAL) BARAJIN (50) ALTINDA OLAN, EN DUSUK HARFI ALAN: 1 OGRENCI: 0210003"}},
    {"PositionsWithoutNumbers",
     WithoutNumbersAndTwoAbsent(),
     {"NOT BILESENLERI: VIZE (%40), FINAL (%60)",
      "SINAVA GIRMEYEN (ISTATISTIGE KATILMADI): 2 OGRENCI: SIRA 2, SIRA 5",
      "ALT SINIRIN ALTINDA KALAN (ISTATISTIGE KATILMADI): 1 OGRENCI: SIRA 4",
      "UST SINIRIN USTUNDE KALAN (ISTATISTIGE KATILMADI): 1 OGRENCI: SIRA 1",
      "FINALI BARAJIN ALTINDA OLAN, EN DUSUK HARFI ALAN: 1 OGRENCI: SIRA 3"}},
    {"OtherReasonsAfterTheKnownOnes",
     WithAReasonOfItsOwn(),
     {"UST SINIRIN USTUNDE KALAN (ISTATISTIGE KATILMADI): 1 OGRENCI: 0210001",
      "KOPYA (ISTATISTIGE KATILMADI): 1 OGRENCI: 0210002"}},
    {"PlainClass", PlainTables(), {}},
};

class CourseFactsTest : public ::testing::TestWithParam<FactsCase> {};

TEST_P(CourseFactsTest, NameEachGroupOfStudentsOnce) {
    std::vector<std::string> lines;
    // Each label and value pair is joined as "label: value" so whole lines can be compared.
    for (const auto& [label, value] : CourseFacts(GetParam().tables)) {
        lines.push_back((label + ": ").append(value));
    }
    EXPECT_EQ(lines, GetParam().lines);
}

// Case names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, CourseFactsTest, ::testing::ValuesIn(FactsCases),
                         [](const auto& instance) { return instance.param.name; });

TEST(CourseSummaryTest, ListsTheCourseAfterTheFiguresAndNothingForAPlainClass) {
    const std::string figuresEnd =
        "SIRA KESIRLI ISE IKI KOMSU NOT ARASINDA DOGRUSAL ARA DEGER ALINIR.\r\n";
    const std::string plain = SummaryText(PlainTables());
    const std::string course = SummaryText(CourseTables());
    const std::string block = CrLfLines({
        "",
        "NOT BILESENLERI: VIZE (%40), FINAL (%60)",
        "ORTAK DEGERLENDIRME: MAT101-B, MAT101-C",
        "SINAVA GIRMEYEN (ISTATISTIGE KATILMADI): 1 OGRENCI: 0210002",
        "ALT SINIRIN ALTINDA KALAN (ISTATISTIGE KATILMADI): 1 OGRENCI: 0210004",
        "FINALI (FINAL) BARAJIN (50) ALTINDA OLAN, EN DUSUK HARFI ALAN: 1 OGRENCI: 0210003",
    });
    const std::string lastLine =
        "SONUC DOSYASI NOTLARI ONDALIKSIZ GOSTERIR; HARFLER NOTLARIN TAMAMINDAN VERILIR.";
    // The course summary must equal the plain one with the fact block inserted right after the
    // line that ends the quartile note; nothing else may differ.
    const std::size_t at = plain.find(figuresEnd);
    // Stops here so that insert never runs with npos.
    ASSERT_NE(at, std::string::npos) << plain;
    std::string expected = plain;
    expected.insert(at + figuresEnd.size(), block);
    EXPECT_EQ(course, expected);
    // The plain summary, pinned in full from tables.figures as given. 54.325 prints as 54.33 and
    // 17.875 as 17.88. The exclude-below line shows figures.leftOut, 0, even though two students
    // carry reasons. The zero F and AA limits print as 0.000, and there is no DERS line because
    // the tables have no title.
    EXPECT_EQ(plain, CrLfLines({
                         "DELKAMO OZET",
                         "============",
                         "KLASOR: MAT101-A",
                         "",
                         "NOT SAYISI (N):                            5",
                         "--exclude-below ILE BIRAKILAN:             0",
                         "ORTALAMA:                              54.33",
                         "STANDART SAPMA (N ILE BOLEREK):        17.88",
                         "1. CEYREK (Q1):                        47.88",
                         "ORTANCA (MEDYAN):                      57.50",
                         "3. CEYREK (Q3):                        64.00",
                         "EN DUSUK NOT:                          26.30",
                         "EN YUKSEK NOT:                         76.00",
                         "SIFIR ALAN OGRENCI SAYISI:                 0",
                         "",
                         "CEYREKLER VE ORTANCA KUCUKTEN BUYUGE SIRALANMIS N NOTTA",
                         "1 + (N-1)/4., 1 + (N-1)/2. VE 1 + 3(N-1)/4. SIRADAKI DEGERLERDIR;",
                         "SIRA KESIRLI ISE IKI KOMSU NOT ARASINDA DOGRUSAL ARA DEGER ALINIR.",
                         "",
                         "ONERILEN SINIRLAR (F SINIRI 0.000, AA SINIRI 0.000)",
                         "HARF   ALT SINIR  UST SINIR   KISI    YUZDE  KUMULATIF",
                         "BA        70.000    100.000      1     20.0       20.0",
                         "CC        50.000     70.000      1     20.0       40.0",
                         "FF         0.000     50.000      3     60.0      100.0",
                         "SINIF ORTALAMASI (4.00 UZERINDEN): 1.10",
                         "",
                         "KABUL EDILEN SINIRLAR (F SINIRI 0.000, AA SINIRI 0.000)",
                         "HARF   ALT SINIR  UST SINIR   KISI    YUZDE  KUMULATIF",
                         "BA        70.000    100.000      1     20.0       20.0",
                         "CC        50.000     70.000      1     20.0       40.0",
                         "FF         0.000     50.000      3     60.0      100.0",
                         "SINIF ORTALAMASI (4.00 UZERINDEN): 1.10",
                         "",
                         "YUZDELER N NOTA GORE, KUMULATIF YUZDE AA'DAN O HARFE KADAR OLANLARIN.",
                         lastLine,
                     }));
}

// A cell as "text", "#number with its decimals" or "" for an empty one.
std::string Shown(const WorkbookCell& cell) {
    // A number cell shows as "#" plus its own decimal count, so a wrong decimals setting fails as
    // surely as a wrong value. An empty cell gives "".
    switch (cell.kind) {
        case WorkbookCell::Kind::Text:
            return cell.text;
        case WorkbookCell::Kind::Number:
            return "#" + DecimalText(cell.number, cell.decimals);
        case WorkbookCell::Kind::Empty:
            break;
    }
    return "";
}

std::vector<std::vector<std::string>> Shown(const WorkbookSheet& sheet) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : sheet.rows) {
        rows.emplace_back();
        for (const WorkbookCell& cell : row) rows.back().push_back(Shown(cell));
    }
    return rows;
}

// In the students sheet, marks and scores are numbers with two decimals, and positions and ranks
// are numbers with none. Student numbers stay text, so 0210001 keeps its leading zero, and codes
// such as GR stay text too. "30,5" becomes the number 30.50.
TEST(CourseWorkbookTest, StudentsSheetHoldsMarksAsNumbersAndCodesAsText) {
    const std::vector<std::vector<std::string>> expected{
        {"SIRA", "NUMARA", "VIZE (%40)", "FINAL (%60)", "NOT", "HARF", "DERECE", "DURUM"},
        {"#1", "0210001", "#70.00", "#80.00", "#76.00", "BA", "#1", ""},
        {"#2", "0210002", "GR", "#65.00", "", "DZ", "", "GIRMEDI"},
        {"#3", "0210003", "#90.00", "#40.00", "#60.00", "FF", "#2", "FINAL BARAJI"},
        {"#4", "0210004", "#20.00", "#30.50", "#26.30", "FF", "#4", "ALT SINIRIN ALTINDA"},
        {"#5", "0210005", "#55.00", "#55.00", "#55.00", "CC", "#3", ""}};
    ExportTables tables = CourseTables();
    EXPECT_EQ(Shown(ResultWorkbook(tables).at(0)), expected);
    // Row 5 is the fifth student, since row 0 is the heading, and column 2 is the VIZE mark. An
    // empty mark yields an Empty cell, not a zero.
    tables.students[4].components[0] = "";
    EXPECT_EQ(ResultWorkbook(tables).at(0).rows[5][2].kind, WorkbookCell::Kind::Empty);
    // As in the CSV, the plain class shows the absent student's stored 0 for score and rank.
    EXPECT_EQ(Shown(ResultWorkbook(PlainTables()).at(0)),
              (std::vector<std::vector<std::string>>{{"SIRA", "NUMARA", "NOT", "HARF", "DERECE"},
                                                     {"#1", "0210001", "#76.00", "BA", "#1"},
                                                     {"#2", "0210002", "#0.00", "DZ", "#0"},
                                                     {"#3", "0210003", "#60.00", "FF", "#2"},
                                                     {"#4", "0210004", "#26.30", "FF", "#4"},
                                                     {"#5", "0210005", "#55.00", "CC", "#3"}}));
}

TEST(CourseWorkbookTest, SummarySheetListsTheCourseAfterTheClassAverage) {
    // Sheet 2 is the summary sheet; in the course form it ends with the class average followed by
    // five fact rows.
    const auto rows = Shown(ResultWorkbook(CourseTables()).at(2));
    const std::vector<std::vector<std::string>> course{
        {"SINIF ORTALAMASI (4.00 UZERINDEN)", "#1.10"},
        {"NOT BILESENLERI", "VIZE (%40), FINAL (%60)"},
        {"ORTAK DEGERLENDIRME", "MAT101-B, MAT101-C"},
        {"SINAVA GIRMEYEN (ISTATISTIGE KATILMADI)", "1 OGRENCI: 0210002"},
        {"ALT SINIRIN ALTINDA KALAN (ISTATISTIGE KATILMADI)", "1 OGRENCI: 0210004"},
        {"FINALI (FINAL) BARAJIN (50) ALTINDA OLAN, EN DUSUK HARFI ALAN", "1 OGRENCI: 0210003"}};
    ASSERT_GE(rows.size(), course.size());
    // Takes the last six rows of the course sheet with the iterator-range vector constructor.
    EXPECT_EQ(std::vector(rows.end() - static_cast<std::ptrdiff_t>(course.size()), rows.end()),
              course);
    const auto plain = Shown(ResultWorkbook(PlainTables()).at(2));
    EXPECT_EQ(plain.back(), course.front());
    // The class average row is the plain sheet's last and the course block's first. With six
    // course rows, the course sheet is therefore exactly five rows longer.
    EXPECT_EQ(plain.size() + course.size() - 1, rows.size());
}

// Seven letters and two absent students whose code DZ is no letter of the set: the DZ row
// follows the lowest letter, so that the counts add up to the eight students and the
// percents to 100, and it is no eighth band.
TEST(CourseBandsTest, AnAbsentCodeOfItsOwnHasARowOfItsOwn) {
    // Seven letters with raw limits from 90 down to 30 hold 6 students, and the two absentees make
    // N = 8.
    RuleOutcome outcome;
    const char* letters[] = {"AA", "BA", "BB", "CB", "CC", "DD", "FF"};
    const int counts[] = {1, 1, 0, 1, 1, 0, 2};
    double limit = 90;
    for (int i = 0; i < 7; ++i) {
        outcome.limits.push_back({.letter = letters[i],
                                  .points = 0,
                                  .tLimit = {},
                                  .absoluteLimit = {},
                                  .rawLimit = limit,
                                  .rawLimitExcluded = false,
                                  .count = counts[i]});
        // Each letter's raw limit is 10 below the one before: AA 90 down to FF 30.
        limit -= 10;
    }
    outcome.absentLetter = "DZ";
    outcome.absentCodeOfItsOwn = true;
    outcome.absentCount = 2;

    ExportTables tables;
    // DZ gets 2 of 8, 25 percent. The FF row's cumulative is 6 of 8, 75, so the DZ row brings the
    // total to 100.
    tables.accepted = SummariseRuleLetters(outcome, 8);
    ASSERT_EQ(tables.accepted.rows.size(), 8u);
    const BandRow& absent = tables.accepted.rows.back();
    EXPECT_EQ(absent.letter, "DZ");
    EXPECT_EQ(absent.count, 2);
    EXPECT_EQ(absent.percent, 25);
    EXPECT_EQ(absent.cumulativePercent, 100);
    EXPECT_TRUE(absent.absentCode);
    EXPECT_EQ(tables.accepted.rows[6].cumulativePercent, 75);
    // The table has eight rows, yet HasEightBands is false because one of them is the absent code.
    EXPECT_FALSE(tables.HasEightBands());

    // With no absentees the DZ row is left out, leaving the seven letters.
    outcome.absentCount = 0;
    EXPECT_EQ(SummariseRuleLetters(outcome, 6).rows.size(), 7u);
}

}  // namespace
}  // namespace delkamo
