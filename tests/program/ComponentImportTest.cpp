/*
 * Checks importing a CSV sheet into a job folder with weighted components. Each test writes a
 * sheet into a fresh temporary folder, runs the program there through Run, and inspects the exit
 * status, the printed lines and the files left in the job folder. The refused cases share one
 * sheet and one argument prefix, and each must leave the folder exactly as it was, which
 * FolderSnapshot compares.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

namespace fs = std::filesystem;

// Columns A to D are NO, AD SOYAD, VIZE and FINAL. Rows end in CR LF, and student 102 has GR in
// the midterm cell.
const std::string CourseSheet =
    "NO,AD SOYAD,VIZE,FINAL\r\n"
    "101,Ali Kaya,50,70\r\n"
    "102,Ayse Demir,GR,80\r\n"
    "103,Can Ak,45.5,80.25\r\n";

class ProgramComponentTest : public ::testing::Test {
protected:
    // Every run starts in the temporary folder with an environment without a display, so relative
    // paths such as sheet.csv and F resolve there.
    ProgramOutcome Run(const std::vector<std::string>& arguments) const {
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    TempFolder folder;
};

TEST_F(ProgramComponentTest, ImportWritesRawMarksAndTheClassFile) {
    folder.Write("sheet.csv", CourseSheet);
    const ProgramOutcome import = Run({"--import", "sheet.csv", "--to", "F", "--component",
                                       "VIZE:40", "--component", "FINAL:60"});
    ASSERT_EQ(import.end, "exited with status 0") << import.standardError;
    EXPECT_EQ(LinesOf(import.standardOutput),
              (std::vector<std::string>{"BILESEN: C (VIZE) %40", "BILESEN: D (FINAL) %60",
                                        "NUMARA SUTUNU: A (NO)", "AD SUTUNU: B (AD SOYAD)",
                                        "GOREV KLASORU HAZIRLANDI: F (3 OGRENCI)"}));
    EXPECT_EQ(ProgramMessages(import.standardError),
              std::vector<std::string>{
                  "1 OGRENCI SINAVA GIRMEDI (BOS HUCRE YA DA GIRMEDI KODU), NOT DOSYASINA 0 "
                  "YAZILDI"});

    // The marks follow the weights: 0.4 * 50 + 0.6 * 70 = 62 for 101, 0.4 * 45.5 + 0.6 * 80.25 =
    // 18.2 + 48.15 = 66.35 for 103, and 0 for the absent 102. A 999 line follows the last mark.
    EXPECT_EQ(ReadFileBytes(folder.path / "F/NOTLAR.TXT"), "62\r\n0\r\n66.35\r\n999\r\n");
    EXPECT_EQ(ReadFileBytes(folder.path / "F/NUMARALAR.TXT"), "101\r\n102\r\n103\r\n");
    const std::vector<std::string> classFile =
        LinesOf(ReadFileBytes(folder.path / "F/BILESENLER.TXT"));
    // Asserting more than five lines keeps the three-line slice and the header read below from
    // running past a short file.
    ASSERT_GT(classFile.size(), 5u);
    EXPECT_EQ(classFile.front(), "DELKAMO BILESEN DOSYASI");
    // The last three lines hold one student each, separated by tabs: the number, the cells as
    // written, and then the raw mark or GIRMEDI.
    EXPECT_EQ(std::vector<std::string>(classFile.end() - 3, classFile.end()),
              (std::vector<std::string>{"OGRENCI\t101\t50\t70\t62", "OGRENCI\t102\tGR\t80\tGIRMEDI",
                                        "OGRENCI\t103\t45.5\t80.25\t66.35"}));
    // The job file written for F must name the class file.
    EXPECT_NE(ReadFileBytes(folder.path / "F/DELKAMO.TSK").find("BILESENLER.TXT"),
              std::string::npos);

    // The folder is a job the run grades as any other.
    const ProgramOutcome run = Run({"--accept", "F"});
    EXPECT_EQ(run.end, "exited with status 0") << run.standardError;
}

// With a rule set, the score column alone is one component: GR is an absence there,
// where a plain import refuses it as no number.
TEST_F(ProgramComponentTest, ARuleSetReadsTheScoreColumnAsOneComponent) {
    // GR is the only cell in the single score column. The plain import fails on it, and the import
    // with a rule set records it as absent with 0.
    folder.Write("sheet.csv", "NO,NOT\r\n1,45\r\n2,GR\r\n");
    const ProgramOutcome plain = Run({"--import", "sheet.csv", "--to", "plain"});
    EXPECT_EQ(plain.end, "exited with status 1");
    EXPECT_NE(plain.standardError.find("SAYI OLMAYAN NOT \"GR\""), std::string::npos)
        << plain.standardError;

    const ProgramOutcome ruled =
        Run({"--import", "sheet.csv", "--to", "F", "--rules", "ataturk-2024"});
    ASSERT_EQ(ruled.end, "exited with status 0") << ruled.standardError;
    EXPECT_EQ(ReadFileBytes(folder.path / "F/NOTLAR.TXT"), "45\r\n0\r\n999\r\n");
    EXPECT_TRUE(fs::exists(folder.path / "F/BILESENLER.TXT"));
    EXPECT_NE(ruled.standardOutput.find("BILESEN: B (NOT) %100\n"), std::string::npos)
        << ruled.standardOutput;
}

struct RefusedImport {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

// Each case's arguments follow "--import sheet.csv --to F". ColumnTwice names the midterm by its
// header and again as 3, which the program takes as column C. BadCell weights the name column,
// whose first cell is not a number.
const std::vector<RefusedImport> RefusedImports{
    {"WeightsOfNinety",
     {"--component", "VIZE:40", "--component", "FINAL:50"},
     "BILESENLERIN AGIRLIKLARI TOPLAMI 100 DEGIL (40 + 50): sheet.csv"},
    {"MissingColumn",
     {"--component", "VIZE:40", "--component", "BUT:60"},
     "\"BUT\" ADLI SUTUN YOK: sheet.csv"},
    {"ColumnTwice",
     {"--component", "VIZE:40", "--component", "3:60"},
     "AYNI SUTUN IKI BILESEN OLARAK VERILDI (C): sheet.csv"},
    {"BadCell",
     {"--component", "VIZE:40", "--component", "AD SOYAD:60"},
     "HUCRE \"Ali Kaya\": sheet.csv (SATIR 2, SUTUN 2)"},
    {"NoWeight", {"--component", "VIZE"}, "--component SECENEGI SUTUN:AGIRLIK ISTER"},
    {"WeightNoNumber", {"--component", "VIZE:kirk"}, "--component SECENEGI SUTUN:AGIRLIK ISTER"},
    {"WithScoreColumn",
     {"--component", "VIZE:100", "--score-column", "FINAL"},
     "--score-column --component ILE KULLANILAMAZ"},
};

class RefusedComponentTest : public ProgramComponentTest,
                             public ::testing::WithParamInterface<RefusedImport> {};

TEST_P(RefusedComponentTest, WritesNothing) {
    folder.Write("sheet.csv", CourseSheet);
    const FolderSnapshot before(folder.path);
    std::vector<std::string> arguments{"--import", "sheet.csv", "--to", "F"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ProgramOutcome import = Run(arguments);
    EXPECT_EQ(import.end, "exited with status 1");
    EXPECT_NE(import.standardError.find(GetParam().message), std::string::npos)
        << import.standardError;
    // An empty list means no file was added, changed or removed, not even a partial F folder.
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

// The case name becomes the test's suffix, as in
// Cases/RefusedComponentTest.WritesNothing/MissingColumn.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedComponentTest, ::testing::ValuesIn(RefusedImports),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace delkamo::testing
