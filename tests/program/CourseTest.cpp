/*
 * Grades sheets imported with midterm and final components under a small rule set that is written
 * into each test folder, and checks what a run leaves behind. That covers the letters in the
 * result file and in an optional CSV, the course record in SONUC.KAYIT.toml with its statistics
 * and history, and the refusal of a record edited by hand. ProgramJointTest imports two sections
 * and their union, so a joint run can be compared with grading the merged class. Helpers such as
 * ResultRows and CsvColumn read the outputs back as plain strings, and each expectation is worked
 * by hand in the tables above the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "course/CourseRecord.h"
#include "course/RecordReader.h"
#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

namespace fs = std::filesystem;

// Four letters, so that the result file has the rule set's own layout. A class of fewer
// than seven kept marks is lettered on the absolute table, a larger one on the relative.
const std::string RuleFile = R"(name = "deneme"
title = "DENEME KURAL SETI"
source = "DENEME YONERGESI"
effective = "2026-2027"
note = "DENEME"
raw_rounding = "integer"
final_component = "FINAL"
final_floor = 50

letters = [
    { letter = "AA", points = 4.0 },
    { letter = "BA", points = 3.0 },
    { letter = "CC", points = 2.0 },
    { letter = "FF", points = 0.0 },
]

[statistics]
lower_limit = 0

[absolute]
minimum_students = 7
limits = { AA = 85, BA = 59, CC = 45 }

[relative]
t_offset = 50

[[relative.rows]]
name = "TEK"
limits = { AA = 60, BA = 50, CC = 40 }
)";

// One student of a course, with what the run makes of the cells, worked by hand.
struct CourseStudent {
    std::string number;
    std::string midterm;
    std::string final;
    double rawMark;      // 40% of the midterm plus 60% of the final, rounded, halves up
    std::string status;  // in the record
    // True only where the final is below final_floor. That forces the lowest letter while the raw
    // mark still counts in the statistics; here it is 104 alone.
    bool finalFloored;
    std::string letter;
    std::string csvMark;    // the CSV's NOT cell
    std::string csvStatus;  // the CSV's DURUM cell
};

// Six kept marks: fewer than seven, so the absolute table AA 85, BA 59, CC 45.
const std::vector<CourseStudent> Course{
    // 16.5 + 42 = 58.5, a half: 59, BA (58 would be CC).
    {"101", "41.25", "70", 59, "kept", false, "BA", "59", ""},
    // 20 + 38.4 = 58.4: 58, CC.
    {"102", "50", "64", 58, "kept", false, "CC", "58", ""},
    // 36 + 51 = 87: AA.
    {"103", "90", "85", 87, "kept", false, "AA", "87", ""},
    // 40 + 27 = 67 would be BA, but the final 45 is under 50: FF, kept in the statistics.
    {"104", "100", "45", 67, "kept", true, "FF", "67", "FINAL BARAJI"},
    // An empty midterm, GR in the final, girmedi in the midterm: absent, FF.
    {"105", "", "80", 0, "absent", false, "FF", "", "GIRMEDI"},
    {"106", "70", "GR", 0, "absent", false, "FF", "", "GIRMEDI"},
    {"107", "girmedi", "90", 0, "absent", false, "FF", "", "GIRMEDI"},
    // 32 + 30 = 62: BA; a final at the floor is not under it.
    {"108", "80", "50", 62, "kept", false, "BA", "62", ""},
    // 0.024 + 58.476 = 58.5 exactly, though 0.4 * 0.06 + 0.6 * 97.46 in doubles is
    // 58.49999999999999: 59, BA.
    {"109", "0.06", "97.46", 59, "kept", false, "BA", "59", ""},
};

// Rows keep Course order and the cells exactly as written, so an empty midterm becomes "105,,80"
// and GR or girmedi reach the program untouched.
std::string SheetOf(const std::vector<CourseStudent>& students) {
    std::string sheet = "NO,VIZE,FINAL\r\n";
    for (const CourseStudent& s : students) {
        sheet.append(s.number).append(",").append(s.midterm).append(",").append(s.final).append(
            "\r\n");
    }
    return sheet;
}

// The rows of the rule set's result file under the heading "NO NOT HARF", each as
// "mark letter".
std::vector<std::string> ResultRows(const std::string& resultFile) {
    const std::vector<std::string> lines = LinesOf(resultFile);
    // The heading must match exactly, spacing included. If it is missing, the result is empty and
    // the test's comparison fails rather than reading past the end.
    auto line = std::find(lines.begin(), lines.end(), "   NO         NOT   HARF");
    std::vector<std::string> rows;
    if (line == lines.end()) return rows;
    // Rows run from the line after the heading to the first empty line or to the end of the file.
    for (++line; line != lines.end() && !line->empty(); ++line) {
        std::istringstream words(*line);
        std::string position;
        std::string mark;
        std::string letter;
        // The first word is read into position and dropped; only the mark and the letter are kept.
        words >> position >> mark >> letter;
        rows.push_back(mark.append(" ").append(letter));
    }
    return rows;
}

std::vector<std::string> LettersOfRows(const std::vector<std::string>& rows) {
    std::vector<std::string> letters;
    // Takes everything after the first space. For a row with no space, find returns npos and npos
    // + 1 wraps to 0, so the whole row is kept.
    for (const std::string& row : rows) letters.push_back(row.substr(row.find(' ') + 1));
    return letters;
}

// The cells of the CSV's student rows under the header named, in order.
std::vector<std::string> CsvColumn(const std::string& csv, const std::string& header) {
    const std::vector<std::string> lines = LinesOf(csv);
    std::vector<std::string> column;
    if (lines.empty()) return column;
    // The first line names the columns, and a header that is not found gives an empty column.
    const std::vector<std::string> headers = CellsOf(lines.front());
    const auto at = std::find(headers.begin(), headers.end(), header);
    if (at == headers.end()) return column;
    const auto index = static_cast<std::size_t>(at - headers.begin());
    for (auto line = lines.begin() + 1; line != lines.end() && !line->empty(); ++line) {
        const std::vector<std::string> cells = CellsOf(*line);
        // A row shorter than the header gives "?", so a missing cell shows in the failure output
        // instead of shifting later cells.
        column.push_back(index < cells.size() ? cells[index] : "?");
    }
    return column;
}

// Each letter with its lowest raw mark, from the top letter down.
std::vector<std::pair<std::string, std::optional<double>>> RawLimitsOf(const CourseRecord& record) {
    std::vector<std::pair<std::string, std::optional<double>>> limits;
    // The pairs keep the record's order, so comparing them checks the order as well as the values.
    for (const RecordLimit& limit : record.limits)
        limits.emplace_back(limit.letter, limit.rawLimit);
    return limits;
}

std::vector<std::string> RecordLetters(const CourseRecord& record) {
    std::vector<std::string> letters;
    for (const RecordStudent& student : record.students) letters.push_back(student.letter);
    return letters;
}

class ProgramCourseTest : public ::testing::Test {
protected:
    // Every test folder holds the rule file, which Grade names as ./kurallar.toml relative to the
    // run folder.
    void SetUp() override { folder.Write("kurallar.toml", RuleFile); }

    ProgramOutcome Run(const std::vector<std::string>& arguments) const {
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    // Imports the sheet into the job folder with the midterm at 40% and the final at 60%.
    void Import(const std::string& sheet, const std::string& jobFolder) const {
        // The sheet is named after the job folder, so the three imports of ProgramJointTest write
        // A.csv, B.csv and ALL.csv and never overwrite each other.
        const std::string sheetName = jobFolder + ".csv";
        folder.Write(sheetName, sheet);
        const ProgramOutcome import = Run({"--import", sheetName, "--to", jobFolder, "--component",
                                           "VIZE:40", "--component", "FINAL:60"});
        // A fatal assertion here only returns from Import, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_EQ(import.end, "exited with status 0") << import.standardError;
    }

    ProgramOutcome Grade(const std::vector<std::string>& extra) const {
        // The rule set and --accept come first. The job folders and options such as --csv or
        // --joint follow from extra.
        std::vector<std::string> arguments{"--rules", "./kurallar.toml", "--accept"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Run(arguments);
    }

    // The folder as the program names it: absolute, without symbolic links.
    std::string Shown(const std::string& relative) const {
        // Only the test folder is made canonical, which resolves its links and requires it to
        // exist. The relative part is appended as given and need not exist yet.
        return (fs::canonical(folder.path) / relative).string();
    }

    TempFolder folder;
};

TEST_F(ProgramCourseTest, LettersTheCourseAndTellsWhoWasLeftOut) {
    ASSERT_NO_FATAL_FAILURE(Import(SheetOf(Course), "F"));
    const ProgramOutcome run = Grade({"F", "--csv", "h.csv"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;

    // The three messages come in this order: the components, the absent students, and then those
    // under the final floor.
    EXPECT_EQ(ProgramMessages(run.standardError),
              (std::vector<std::string>{
                  "F: NOT BILESENLERI: VIZE (%40), FINAL (%60)",
                  "F: SINAVA GIRMEYEN (ISTATISTIGE KATILMADI): 3 OGRENCI: 105, 106, 107",
                  "F: FINALI (FINAL) BARAJIN (50) ALTINDA OLAN, EN DUSUK HARFI ALAN: 1 "
                  "OGRENCI: 104"}));

    std::vector<std::string> rows;
    std::vector<std::string> csvMarks;
    std::vector<std::string> csvLetters;
    std::vector<std::string> csvStatuses;
    for (const CourseStudent& s : Course) {
        // The result file shows an absent student's mark as 0.
        rows.push_back((s.status == "absent" ? "0" : s.csvMark) + " " + s.letter);
        csvMarks.push_back(s.csvMark);
        csvLetters.push_back(s.letter);
        csvStatuses.push_back(s.csvStatus);
    }
    EXPECT_EQ(ResultRows(ReadFileBytes(folder.path / "F/SONUC.TXT")), rows);
    const std::string csv = ReadFileBytes(folder.path / "h.csv");
    EXPECT_EQ(CsvColumn(csv, "NOT"), csvMarks) << csv;
    EXPECT_EQ(CsvColumn(csv, "HARF"), csvLetters) << csv;
    EXPECT_EQ(CsvColumn(csv, "DURUM"), csvStatuses) << csv;
}

TEST_F(ProgramCourseTest, RecordsTheCourse) {
    ASSERT_NO_FATAL_FAILURE(Import(SheetOf(Course), "F"));
    const ProgramOutcome run = Grade({"F"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;
    // Reads back the record the run wrote into F beside SONUC.TXT.
    const CourseRecord record = ReadCourseRecord((folder.path / "F/SONUC.KAYIT.toml").string());

    EXPECT_EQ(record.ruleSetName, "deneme");
    // The record keeps the rule file's text byte for byte, not just its name.
    EXPECT_EQ(record.ruleSetText, RuleFile);
    // A single-folder run lists no joint sections.
    EXPECT_EQ(record.jointWith, std::vector<std::string>{});
    EXPECT_EQ(record.finalComponent, "FINAL");
    EXPECT_EQ(record.finalFloor, std::optional<double>(50));
    EXPECT_EQ(record.rounding, "integer");

    // Nine students: six kept and three absent (105, 106 and 107), matching the messages of the
    // first test.
    EXPECT_EQ(record.studentCount, 9);
    EXPECT_EQ(record.keptCount, 6);
    EXPECT_EQ(record.absentCount, 3);
    // (59 + 58 + 87 + 67 + 62 + 59) / 6 = 392 / 6; the squares sum to 26228, so the
    // variance is 26228 / 6 - (196 / 3)^2 = 39342 / 9 - 38416 / 9.
    EXPECT_EQ(record.meanExact, "196/3");
    EXPECT_EQ(record.varianceExact, "926/9");
    EXPECT_EQ(record.table, "absolute");
    // The limits run from AA down. The lowest letter, FF, has no lower bound and holds -INFINITY.
    EXPECT_EQ(RawLimitsOf(record), (std::vector<std::pair<std::string, std::optional<double>>>{
                                       {"AA", 85}, {"BA", 59}, {"CC", 45}, {"FF", -INFINITY}}));
    // BA 3 + CC 2 + AA 4 + BA 3 + BA 3 = 15 over nine students: 1.66 truncated.
    EXPECT_EQ(record.classAverage, 1.66);

    // Asserting the size first keeps the loop from indexing past the record's students.
    ASSERT_EQ(record.students.size(), Course.size());
    for (std::size_t i = 0; i < Course.size(); ++i) {
        const CourseStudent& expected = Course[i];
        const RecordStudent& student = record.students[i];
        SCOPED_TRACE(expected.number);
        EXPECT_EQ(student.number, expected.number);
        // cells holds the sheet's cells as written, so "", "GR" and "girmedi" survive unchanged
        // while rawMark is 0 for each absent student.
        EXPECT_EQ(student.cells, (std::vector<std::string>{expected.midterm, expected.final}));
        EXPECT_EQ(student.rawMark, expected.rawMark);
        EXPECT_EQ(student.status, expected.status);
        EXPECT_EQ(student.finalFloored, expected.finalFloored);
        EXPECT_EQ(student.letter, expected.letter);
    }

    ASSERT_EQ(record.history.size(), 1u);
    EXPECT_EQ(record.history[0].kind, "run");
    // There is one history entry, of kind run. It offers the absolute table's 85, 59 and 45, which
    // were accepted as they stand, and nothing was entered by hand because --accept was used.
    EXPECT_EQ(record.history[0].offered, (std::vector<double>{85, 59, 45}));
    EXPECT_EQ(record.history[0].accepted, (std::vector<double>{85, 59, 45}));
    EXPECT_EQ(record.history[0].entered, std::vector<std::string>{});
}

TEST_F(ProgramCourseTest, ASecondRunAddsToTheHistory) {
    ASSERT_NO_FATAL_FAILURE(Import(SheetOf(Course), "F"));
    const std::string recordPath = (folder.path / "F/SONUC.KAYIT.toml").string();
    ASSERT_EQ(Grade({"F"}).end, "exited with status 0");
    const CourseRecord first = ReadCourseRecord(recordPath);
    const ProgramOutcome again = Grade({"F"});
    ASSERT_EQ(again.end, "exited with status 0") << again.standardError;
    const CourseRecord second = ReadCourseRecord(recordPath);

    ASSERT_EQ(first.history.size(), 1u);
    ASSERT_EQ(second.history.size(), 2u);
    // The first entry must be unchanged by the second run, which only appends to the history. The
    // students are compared as whole entries with ==.
    EXPECT_TRUE(second.history[0] == first.history[0]);
    EXPECT_EQ(second.history[1].kind, "run");
    EXPECT_EQ(second.history[1].accepted, (std::vector<double>{85, 59, 45}));
    EXPECT_TRUE(second.students == first.students);
}

struct HandEdit {
    const char* name;
    std::string before;  // the first occurrence is replaced
    std::string after;
};

// Each edit changes one value in the written record: 102's raw mark of 58, the first CC letter, or
// the first digit of the first date. The next run must catch each of them.
const std::vector<HandEdit> HandEdits{
    {"AMark", "raw_mark = 58.0", "raw_mark = 57.0"},
    {"ALetter", "letter = \"CC\"", "letter = \"CB\""},
    {"ADate", "date = \"2", "date = \"1"},
};

class RefusedRecordTest : public ProgramCourseTest,
                          public ::testing::WithParamInterface<HandEdit> {};

TEST_P(RefusedRecordTest, StopsTheRunAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Import(SheetOf(Course), "F"));
    ASSERT_EQ(Grade({"F"}).end, "exited with status 0");
    const fs::path recordPath = folder.path / "F/SONUC.KAYIT.toml";
    std::string record = ReadFileBytes(recordPath);
    const std::size_t at = record.find(GetParam().before);
    // Asserting that the text is found keeps replace from receiving npos, and makes the case fail
    // if the record's layout changes.
    ASSERT_NE(at, std::string::npos);
    record.replace(at, GetParam().before.size(), GetParam().after);
    folder.Write("F/SONUC.KAYIT.toml", record);

    const FolderSnapshot before(folder.path);
    // This run also asks for a CSV, so the empty change list below shows that h.csv was not
    // written either.
    const ProgramOutcome run = Grade({"F", "--csv", "h.csv"});
    EXPECT_EQ(run.end, "exited with status 1");
    EXPECT_EQ(ProgramMessages(run.standardError),
              std::vector<std::string>{"F: DERS KAYDI ELLE DEGISTIRILMIS (SAGLAMA TOPLAMI "
                                       "TUTMUYOR): " +
                                       Shown("F/SONUC.KAYIT.toml")});
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRecordTest, ::testing::ValuesIn(HandEdits),
                         [](const auto& instance) { return std::string(instance.param.name); });

// One class in two sections; only the cells matter here.
std::string SectionSheet(const std::vector<std::pair<std::string, std::string>>& students) {
    std::string sheet = "NO,VIZE,FINAL\r\n";
    for (const auto& [number, cells] : students)
        sheet.append(number).append(",").append(cells).append("\r\n");
    return sheet;
}

// Seven kept marks 40, 50, 60, 65, 70, 80, 90: mean 65, squares of the deviations
// 625 + 225 + 25 + 0 + 25 + 225 + 625 = 1750, variance 250, SD 15.81...; the relative
// table. T = 50 + 10 (x - 65) / 15.81: 40 is 34.19 (FF), 50 is 40.51 and 60 is 46.84
// (CC), 65 is 50 exactly and 70 is 53.16 and 80 is 59.49 (BA), 90 is 65.81 (AA).
// Section A alone would be three marks on the absolute table, 60 a BA.
const std::vector<std::pair<std::string, std::string>> SectionA{
    {"1", "25,50"}, {"2", "50,50"}, {"3", "60,60"}};
const std::vector<std::pair<std::string, std::string>> SectionB{
    {"4", "70,70"}, {"5", "80,80"}, {"6", "90,90"}, {"7", "GR,80"}, {"8", "65,65"}};

class ProgramJointTest : public ProgramCourseTest {
protected:
    void SetUp() override {
        // The base SetUp runs first so the rule file is present in the folder.
        ProgramCourseTest::SetUp();
        // ALL is section A followed by section B, so its letters line up with A's letters and then
        // B's.
        std::vector<std::pair<std::string, std::string>> whole = SectionA;
        whole.insert(whole.end(), SectionB.begin(), SectionB.end());
        ASSERT_NO_FATAL_FAILURE(Import(SectionSheet(SectionA), "A"));
        ASSERT_NO_FATAL_FAILURE(Import(SectionSheet(SectionB), "B"));
        // A fatal failure in any import ends SetUp, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(Import(SectionSheet(whole), "ALL"));
    }

    std::vector<std::string> ResultLetters(const std::string& jobFolder) const {
        return LettersOfRows(ResultRows(ReadFileBytes(folder.path / jobFolder / "SONUC.TXT")));
    }

    CourseRecord RecordOf(const std::string& jobFolder) const {
        return ReadCourseRecord((folder.path / jobFolder / "SONUC.KAYIT.toml").string());
    }
};

TEST_F(ProgramJointTest, TwoSectionsAreLetteredAsTheMergedClass) {
    // The joint run grades A and B together, and --csv writes h.csv into each section folder. ALL
    // is then graded on its own for comparison.
    const ProgramOutcome joint = Grade({"--joint", "A", "B", "--csv", "h.csv"});
    ASSERT_EQ(joint.end, "exited with status 0") << joint.standardError;
    const ProgramOutcome merged = Grade({"ALL"});
    ASSERT_EQ(merged.end, "exited with status 0") << merged.standardError;

    const std::vector<std::string> mergedLetters = ResultLetters("ALL");
    EXPECT_EQ(mergedLetters,
              (std::vector<std::string>{"FF", "CC", "CC", "BA", "BA", "AA", "FF", "BA"}));
    std::vector<std::string> sectionLetters = ResultLetters("A");
    const std::vector<std::string> lettersOfB = ResultLetters("B");
    EXPECT_EQ(sectionLetters.size(), SectionA.size());
    sectionLetters.insert(sectionLetters.end(), lettersOfB.begin(), lettersOfB.end());
    // The section letters, A's and then B's, must equal the merged letters one for one.
    EXPECT_EQ(sectionLetters, mergedLetters);

    EXPECT_EQ(CsvColumn(ReadFileBytes(folder.path / "A/h.csv"), "HARF"),
              (std::vector<std::string>{"FF", "CC", "CC"}));
    EXPECT_EQ(CsvColumn(ReadFileBytes(folder.path / "B/h.csv"), "HARF"),
              (std::vector<std::string>{"BA", "BA", "AA", "FF", "BA"}));
    // With --joint, the relative CSV path is written into each section folder and not into the run
    // folder itself.
    EXPECT_FALSE(fs::exists(folder.path / "h.csv"));
}

TEST_F(ProgramJointTest, EachSectionRecordsTheWholeClass) {
    ASSERT_EQ(Grade({"--joint", "A", "B"}).end, "exited with status 0");
    ASSERT_EQ(Grade({"ALL"}).end, "exited with status 0");
    const CourseRecord merged = RecordOf("ALL");
    EXPECT_EQ(merged.studentCount, 8);
    EXPECT_EQ(merged.keptCount, 7);
    EXPECT_EQ(merged.absentCount, 1);
    EXPECT_EQ(merged.meanExact, "65");
    EXPECT_EQ(merged.varianceExact, "250");
    EXPECT_EQ(merged.table, "relative");
    EXPECT_EQ(merged.row, "TEK");
    EXPECT_EQ(merged.jointWith, std::vector<std::string>{});

    // Each section is checked against the merged record and must name the other section as its
    // joint partner.
    const std::vector<std::pair<std::string, std::string>> sections{{"A", "B"}, {"B", "A"}};
    for (const auto& [section, other] : sections) {
        SCOPED_TRACE(section);
        const CourseRecord record = RecordOf(section);
        // The other section appears as its absolute canonical path, as Shown gives it.
        EXPECT_EQ(record.jointWith, std::vector<std::string>{Shown(other)});
        EXPECT_EQ(record.studentCount, merged.studentCount);
        EXPECT_EQ(record.keptCount, merged.keptCount);
        EXPECT_EQ(record.absentCount, merged.absentCount);
        EXPECT_EQ(record.meanExact, merged.meanExact);
        EXPECT_EQ(record.varianceExact, merged.varianceExact);
        EXPECT_EQ(record.table, merged.table);
        EXPECT_EQ(record.row, merged.row);
        EXPECT_EQ(RawLimitsOf(record), RawLimitsOf(merged));
        EXPECT_EQ(RecordLetters(record), RecordLetters(merged));
    }
}

struct RefusedJoint {
    const char* name;
    std::vector<std::string> arguments;  // "@" stands for the test's folder
    std::string message;                 // likewise
};

// AbsoluteCsv passes an absolute CSV path, which --joint refuses because the file goes into each
// section folder. The other two cases give --joint only one folder, or neither --accept nor
// --limits.
const std::vector<RefusedJoint> RefusedJoints{
    {"AbsoluteCsv",
     {"--rules", "./kurallar.toml", "--accept", "--joint", "A", "B", "--csv", "@/h.csv"},
     "--joint ILE CIKTI YOLLARI GORELI OLMALI, HER SUBENIN KLASORUNE YAZILIR: @/h.csv"},
    {"OneFolder",
     {"--rules", "./kurallar.toml", "--accept", "--joint", "A"},
     "--joint EN AZ IKI KLASOR ISTER (YARDIM: delkamo --help)"},
    {"WithoutAccept",
     {"--rules", "./kurallar.toml", "--joint", "A", "B"},
     "--joint YALNIZ --accept YA DA --limits ILE KULLANILIR (YARDIM: delkamo --help)"},
};

std::string WithFolder(std::string text, const std::string& folder) {
    // Each '@' is replaced in turn, and the search starts again from the beginning of the text
    // after every replacement.
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
    return text;
}

class RefusedJointTest : public ProgramJointTest,
                         public ::testing::WithParamInterface<RefusedJoint> {};

TEST_P(RefusedJointTest, WritesNothing) {
    // The folder is made canonical so that the absolute CSV path and the expected message match
    // the way the program names it.
    const std::string shown = fs::canonical(folder.path).string();
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(WithFolder(argument, shown));
    }
    const FolderSnapshot before(folder.path);
    const ProgramOutcome run = Run(arguments);
    EXPECT_EQ(run.end, "exited with status 1");
    EXPECT_EQ(ProgramMessages(run.standardError),
              std::vector<std::string>{WithFolder(GetParam().message, shown)});
    // Nothing changes in any folder: neither section gains a result file, a record or h.csv.
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedJointTest, ::testing::ValuesIn(RefusedJoints),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A folder of one exam, graded by the program's own method, gets its result file and
// nothing else.
TEST_F(ProgramCourseTest, APlainRunWritesOnlyItsResultFile) {
    // A sheet with a single score column, imported without components or a rule set.
    folder.Write("notlar.csv", "NO,NOT\r\n1,45\r\n2,70\r\n3,62.5\r\n");
    ASSERT_EQ(Run({"--import", "notlar.csv", "--to", "P"}).end, "exited with status 0");
    const FolderSnapshot before(folder.path);
    const ProgramOutcome run = Run({"--accept", "P"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;
    EXPECT_EQ(run.standardOutput, "SONUC DOSYASI YAZILDI: " + Shown("P/SONUC.TXT") + "\n");
    EXPECT_EQ(run.standardError, "");
    // Only the result file is added: a plain run writes no course record and no CSV.
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before),
              std::vector<std::string>{"P/SONUC.TXT (added)"});
    const std::vector<std::string> result = LinesOf(ReadFileBytes(folder.path / "P/SONUC.TXT"));
    ASSERT_GT(result.size(), 2u);
    EXPECT_EQ(result[2], "DELKAMO PROGRAMI CIKIS DOSYASI");  // after two empty lines
}

}  // namespace
}  // namespace delkamo::testing
