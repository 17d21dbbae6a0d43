/*
 * Checks class-sheet imports where each student's score is a weighted sum of component columns. It
 * covers how cells are read as marks, empty cells or absence codes, how the raw cell texts go into
 * the class file, and which failures name the file and the cell. Table-driven cases run
 * ReadClassSheet on a CSV written to a temporary folder, and bad cases compare the failure text
 * after the sheet path is put in. WriteJobFolder tests check the score file, class file and job
 * file it writes, and how Existing::Keep and Existing::Replace treat an older class file. The
 * workbook tests repeat the component reading on an xlsx and an ods file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Failure.h"
#include "course/ClassFile.h"
#include "input/NumbersFile.h"
#include "input/Readers.h"
#include "report/CompleteFile.h"
#include "sheet/ClassImport.h"
#include "sheet/JobFolder.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::TempFolder;

// Weights 40 and 60, which add up to 100 as the import requires.
const std::vector<ComponentColumn> FortySixty{{.column = "VIZE", .weight = 40},
                                              {.column = "FINAL", .weight = 60}};

// A rule set that adds its own absence code to the default ones.
const RuleSet WithReportCode = [] {
    RuleSet rules;
    rules.absenceCodes = {"RP"};
    return rules;
}();

// One sheet and its expected import. Scores are the weighted sums, with 0 for an absent student.
// Cells are the raw texts of each student's component columns. Absentees defaults to 0.
struct ComponentCase {
    const char* name;
    std::string csv;
    ImportColumns columns;
    MarkReading reading;
    std::vector<double> scores;
    std::vector<std::vector<std::string>> cells;
    int absentees = 0;
};

// Worked example: 50 * 0.4 + 70 * 0.6 = 62, and 45.5 * 0.4 + 80.25 * 0.6 = 66.35. One absent
// component, as with Ali's empty VIZE, makes the whole score 0. Cells are stored trimmed, so " GR
// " becomes "GR". By column number, 50 * 0.333 + 70 * 0.667 = 63.34.
const std::vector<ComponentCase> ComponentSheets{
    {"WeightedSumComputedExactly",
     "NO,AD,VIZE,FINAL\n101,Ali,50,70\n102,Ayse,\"45,5\",80.25\n",
     {.score = "", .id = "", .components = FortySixty},
     {},
     {62, 66.35},
     {{"50", "70"}, {"45,5", "80.25"}}},
    {"EmptyCellAndDefaultCodesMarkAbsent",
     "NO,AD,VIZE,FINAL\n101,Ali,,70\n102,Ayse, GR ,80\n103,Can,60,girmedi\n104,Cem,60,80\n",
     {.score = "", .id = "", .components = FortySixty},
     {},
     {0, 0, 0, 72},
     {{"", "70"}, {"GR", "80"}, {"60", "girmedi"}, {"60", "80"}},
     3},
    {"CodeOfTheRuleSet",
     "NO,VIZE,FINAL\n101,rp,70\n102,50,50\n",
     {.score = "", .id = "", .components = FortySixty},
     {.withRules = true, .rules = &WithReportCode},
     {0, 50},
     {{"rp", "70"}, {"50", "50"}},
     1},
    {"ByColumnNumberWithoutHeader",
     "101;50;70\n102;GR;80\n",
     {.score = "",
      .id = "",
      .components = {{.column = "2", .weight = 33.3}, {.column = "3", .weight = 66.7}}},
     {},
     {63.34, 0},
     {{"50", "70"}, {"GR", "80"}},
     1},
    {"HeaderInTheTurkishSenseOfCase",
     "No,S\xC4\xB1nav\n1,45\n",
     {.score = "", .id = "", .components = {{.column = "SINAV", .weight = 100}}},
     {},
     {45},
     {{"45"}}},
    {"ScoreColumnAloneWithRules",
     "NO,NOT\n1,45\n2,GR\n3,\n",
     {},
     {.withRules = true},
     {45, 0, 0},
     {{"45"}, {"GR"}, {""}},
     2},
};

class ComponentImportTest : public ::testing::TestWithParam<ComponentCase> {};

// Each student's number in the class file must equal the imported number at the same index.
TEST_P(ComponentImportTest, TakesRawMarksAbsenteesAndCells) {
    const ComponentCase& c = GetParam();
    TempFolder folder;
    const ImportedClass imported =
        ReadClassSheet(folder.Write("sheet.csv", c.csv).string(), c.columns, "", c.reading);
    EXPECT_EQ(imported.scores, c.scores);
    EXPECT_EQ(imported.absentees, c.absentees);
    ASSERT_EQ(imported.classFile.students.size(), c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        EXPECT_EQ(imported.classFile.students[i].cells, c.cells[i]) << "student " << i;
        EXPECT_EQ(imported.classFile.students[i].number, imported.numbers.at(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, ComponentImportTest, ::testing::ValuesIn(ComponentSheets),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Column "2" takes its name from the header "Vize". "final" matches "Final" regardless of case and
// keeps the header's spelling. componentColumns holds the zero-based index 2 for the third column.
// A headerless sheet imported with rules gets one component named by its column letter "B",
// weighted 100.
TEST(ComponentImportTest, NamesComponentsByHeaderOrByColumnLetters) {
    TempFolder folder;
    const ImportedClass headed = ReadClassSheet(
        folder.Write("a.csv", "NO,Vize,Final\n1,50,60\n").string(),
        {.score = "",
         .id = "",
         .components = {{.column = "2", .weight = 40}, {.column = "final", .weight = 60}}});
    ASSERT_EQ(headed.classFile.components.size(), 2u);
    EXPECT_EQ(headed.classFile.components[0].name, "Vize");
    EXPECT_EQ(headed.classFile.components[1].name, "Final");
    EXPECT_EQ(headed.classFile.components[1].weight, 60);
    EXPECT_EQ(headed.componentColumns[1].column, 2u);

    const ImportedClass plain =
        ReadClassSheet(folder.Write("b.csv", "1,50\n2,60\n").string(), {}, "", {.withRules = true});
    ASSERT_EQ(plain.classFile.components.size(), 1u);
    EXPECT_EQ(plain.classFile.components[0].name, "B");
    EXPECT_EQ(plain.classFile.components[0].weight, 100);
}

// Without components or rules the class file stays empty, but the empty score still counts as one
// absentee.
TEST(ComponentImportTest, PlainImportHasNoComponents) {
    TempFolder folder;
    const ImportedClass imported =
        ReadClassSheet(folder.Write("s.csv", "NO,NOT\n1,45\n2,\n").string(), {});
    EXPECT_TRUE(imported.classFile.components.empty());
    EXPECT_TRUE(imported.classFile.students.empty());
    EXPECT_EQ(imported.absentees, 1);
}

// The message holds "%s" where the sheet's path must appear.
struct BadComponentCase {
    const char* name;
    std::string csv;
    ImportColumns columns;
    MarkReading reading;
    std::string message;
};

const std::string Course = "NO,AD,VIZE,FINAL\n101,Ali,50,70\n";

// Column letters count from A, so the third column of Course is C. Rows count the header as row 1,
// so Ayse's line is row 3. The end marker 999 is refused as a raw mark even though it is a
// component value.
const std::vector<BadComponentCase> BadComponentSheets{
    {"WeightsUnderAHundred",
     Course,
     {.score = "", .id = "", .components = {{"VIZE", 40}, {"FINAL", 50}}},
     {},
     "BILESENLERIN AGIRLIKLARI TOPLAMI 100 DEGIL (40 + 50): %s"},
    {"WeightsAHundredOnlyInBinary",
     Course,
     {.score = "", .id = "", .components = {{"VIZE", 33.3}, {"FINAL", 66.6}}},
     {},
     "TOPLAMI 100 DEGIL (33.3 + 66.6): %s"},
    {"MissingNamedComponent",
     Course,
     {.score = "", .id = "", .components = {{"VIZE", 40}, {"BUTUNLEME", 60}}},
     {},
     "ILK SATIRINDA \"BUTUNLEME\" ADLI SUTUN YOK: %s"},
    {"MissingNumberedComponent",
     Course,
     {.score = "", .id = "", .components = {{"VIZE", 40}, {"5", 60}}},
     {},
     "CSV DOSYASINDA 5. SUTUN YOK: %s"},
    {"SameColumnByNameAndNumber",
     Course,
     {.score = "", .id = "", .components = {{"VIZE", 40}, {"3", 60}}},
     {},
     "AYNI SUTUN IKI BILESEN OLARAK VERILDI (C): %s"},
    {"SameColumnTwiceByName",
     Course,
     {.score = "", .id = "", .components = {{"VIZE", 40}, {"v\xC4\xB1ze", 60}}},
     {},
     "AYNI SUTUN IKI BILESEN OLARAK VERILDI (C): %s"},
    {"ComponentIsTheNumberColumn",
     Course,
     {.score = "", .id = "NO", .components = {{"NO", 40}, {"FINAL", 60}}},
     {},
     "BILESEN SUTUNU NUMARA SUTUNUYLA AYNI (A): %s"},
    {"ComponentIsTheNameColumn",
     Course,
     {.score = "", .id = "", .name = "2", .components = {{"VIZE", 40}, {"AD", 60}}},
     {},
     "BILESEN SUTUNU AD SUTUNUYLA AYNI (B): %s"},
    {"CellNeitherMarkNorCode",
     Course + "102,Ayse,kirk,70\n",
     {.score = "", .id = "", .components = FortySixty},
     {},
     "CSV DOSYASINDA NOT, BOS HUCRE YA DA GIRMEDI KODU OLMAYAN HUCRE \"kirk\": %s (SATIR 3, "
     "SUTUN 3)"},
    {"CodeOfNoRuleSetGiven",
     Course + "102,Ayse,RP,70\n",
     {.score = "", .id = "", .components = FortySixty},
     {.withRules = true},
     "HUCRE \"RP\": %s (SATIR 3, SUTUN 3)"},
    {"RawMarkOfTheEndMarker",
     Course + "102,Ayse,999,999\n",
     {.score = "", .id = "", .components = FortySixty},
     {},
     "HAM NOT 999, NOT DOSYASINDA BITIS ISARETIDIR: %s (SATIR 3)"},
    {"ScoreColumnAloneWithRulesRefusesText",
     "NO,NOT\n1,45\n2,kirk\n",
     {},
     {.withRules = true},
     "HUCRE \"kirk\": %s (SATIR 3, SUTUN 2)"},
};

class BadComponentImportTest : public ::testing::TestWithParam<BadComponentCase> {};

TEST_P(BadComponentImportTest, StopsNamingTheFileAndThePlace) {
    const BadComponentCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.Write("sheet.csv", c.csv).string();
    std::string expected = c.message;
    // Puts the real temporary path in place of "%s". The test then only needs the message to
    // contain the result, not to equal it.
    expected.replace(expected.find("%s"), 2, path);
    try {
        ReadClassSheet(path, c.columns, "", c.reading);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find(expected), std::string::npos) << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, BadComponentImportTest, ::testing::ValuesIn(BadComponentSheets),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Three students: 62, absent through GR, and 45.5 * 0.4 + 80.25 * 0.6 = 66.35.
ImportedClass TwoExamClass(TempFolder& folder) {
    return ReadClassSheet(
        folder.Write("sheet.csv", "NO,VIZE,FINAL\n101,50,70\n102,GR,80\n103,45.5,80.25\n").string(),
        {.score = "", .id = "", .components = FortySixty});
}

TEST(ComponentJobFolderTest, WritesRawMarksAndTheClassFileBesideTheJob) {
    TempFolder temp;
    const fs::path folder = temp.path / "course";
    WriteJobFolder(folder.string(), TwoExamClass(temp), "sheet.csv", Existing::Keep);

    // The score file lists the weighted scores with 0 for the absentee, each ending in CRLF,
    // closed by the end marker 999.
    EXPECT_EQ(ReadFileBytes(folder / ScoreFileName), "62\r\n0\r\n66.35\r\n999\r\n");
    const ClassFile read = ReadClassFile((folder / ClassFileName).string());
    ASSERT_EQ(read.components.size(), 2u);
    EXPECT_EQ(read.components[1].name, "FINAL");
    EXPECT_EQ(read.components[1].weight, 60);
    ASSERT_EQ(read.students.size(), 3u);
    EXPECT_EQ(read.students[1].number, "102");
    EXPECT_EQ(read.students[1].cells, (std::vector<std::string>{"GR", "80"}));
    const std::string job = ReadFileBytes(folder / JobFileName);
    EXPECT_NE(job.find(ClassFileName), std::string::npos);
}

// A second import without components, written with Replace into the same folder, must delete the
// class file and drop its name from the job file.
TEST(ComponentJobFolderTest, APlainImportRemovesTheOlderClassFile) {
    TempFolder temp;
    const fs::path folder = temp.path / "course";
    WriteJobFolder(folder.string(), TwoExamClass(temp), "sheet.csv", Existing::Keep);
    const ImportedClass plain =
        ReadClassSheet(temp.Write("plain.csv", "NO,NOT\n1,45\n").string(), {});
    WriteJobFolder(folder.string(), plain, "plain.csv", Existing::Replace);
    EXPECT_FALSE(fs::exists(folder / ClassFileName));
    EXPECT_EQ(ReadFileBytes(folder / JobFileName).find(ClassFileName), std::string::npos);
}

// The score file must not exist afterwards, showing that the check on the class file comes before
// anything is written.
TEST(ComponentJobFolderTest, AnExistingClassFileStopsTheImportUnlessForced) {
    TempFolder temp;
    temp.Write(ClassFileName, "KEEP");
    EXPECT_THROW(
        WriteJobFolder(temp.path.string(), TwoExamClass(temp), "sheet.csv", Existing::Keep),
        Failure);
    EXPECT_FALSE(fs::exists(temp.path / ScoreFileName));
    EXPECT_EQ(ReadFileBytes(temp.path / ClassFileName), "KEEP");
}

}  // namespace
}  // namespace delkamo

namespace delkamo {
namespace {

// Workbook fixtures are found under the DELKAMO_WORKBOOKS directory set at build time.
std::string Workbook(const char* name) {
    return (fs::path(DELKAMO_WORKBOOKS) / name).string();
}

class WorkbookComponentTest : public ::testing::TestWithParam<const char*> {};

// A workbook's score column as the one component: the empty cell is an absence, and
// each mark goes into the class file as its value.
TEST_P(WorkbookComponentTest, TakesMarksAsTheirValues) {
    const ImportedClass imported =
        ReadClassSheet(Workbook(GetParam()), {.score = "", .id = "", .components = {{"not", 100}}});
    EXPECT_EQ(imported.scores, (std::vector<double>{47.5, 85, 0, 91}));
    EXPECT_EQ(imported.absentees, 1);
    ASSERT_EQ(imported.classFile.students.size(), 4u);
    EXPECT_EQ(imported.classFile.students[0].number, "02101234");
    EXPECT_EQ(imported.classFile.students[0].cells, std::vector<std::string>{"47.5"});
    EXPECT_EQ(imported.classFile.students[2].cells, std::vector<std::string>{""});
    EXPECT_EQ(imported.classFile.students[3].cells, std::vector<std::string>{"91"});
}

TEST_P(WorkbookComponentTest, NamesTheSheetCellThatIsNoMark) {
    try {
        // Column 3 holds text that is no mark. The failure must name the sheet and the cell in
        // spreadsheet notation instead of a CSV row and column.
        ReadClassSheet(Workbook(GetParam()), {.score = "", .id = "", .components = {{"3", 100}}});
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("(SAYFA \"S\xC4\xB1n\xC4\xB1\x66\", HUCRE C3)"),
                  std::string::npos)
            << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, WorkbookComponentTest,
                         ::testing::Values("sinif.xlsx", "sinif.ods"), [](const auto& instance) {
                             // Drops the six-character "sinif." prefix, so the instances are named
                             // by extension alone.
                             return std::string(instance.param).substr(6);
                         });

}  // namespace
}  // namespace delkamo
