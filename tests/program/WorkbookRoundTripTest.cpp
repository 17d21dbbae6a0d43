/*
 * Runs the built program end to end on sheets and workbooks inside a temporary folder. Each test
 * first imports a sheet into a task folder with --import and --to. It then either grades that
 * folder with --accept and an export option, or expects the import to be refused. It checks the
 * exit status, the standard output or error, and the bytes of the files written.
 * ProgramWorkbookTest gives every test its own TempFolder and a Run helper. The order of runs
 * matters: a grading run reads the task folder that the earlier import wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

namespace fs = std::filesystem;

class ProgramWorkbookTest : public ::testing::Test {
protected:
    // Passes the fixture's folder to RunProgram, so relative names in the arguments, such as
    // "sinif.csv" and "ders", are the files the test put there and the ones it reads back.
    ProgramOutcome Run(const std::vector<std::string>& arguments) const {
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    TempFolder folder;
};

// A sheet as the faculty's office sends it: a row counter "Sıra", the numbers under
// "Öğrenci No", names, ";" and decimal commas in Windows-1254. The import says which
// columns it took, and the names reach the CSV in UTF-8.
TEST_F(ProgramWorkbookTest, ImportSaysWhichColumnsItTookAndNamesReachTheCsv) {
    // The literal is split after \xC7 because a hex escape would otherwise absorb the following
    // "a", which is itself a hex digit. Rows end in CR LF and cells are separated by ";".
    folder.Write("sinif.csv",
                 "S\xFDra;\xD6\xF0renci No;Ad\xFD Soyad\xFD;Vize\r\n"
                 "1;02101234;\xDE\xFCkr\xFC \xD6zt\xFCrk;47,5\r\n"
                 "2;02101235;\xDDkbal \xC7"
                 "a\xF0lar;80\r\n"
                 "3;02101236;Ali Veli;65,25\r\n");
    const ProgramOutcome import = Run({"--import", "sinif.csv", "--to", "ders"});
    ASSERT_EQ(import.end, "exited with status 0") << import.standardError;
    // Each line names the column letter the import chose, with that column's header in UTF-8; the
    // student count 3 equals the three data rows of the sheet.
    EXPECT_EQ(LinesOf(import.standardOutput),
              (std::vector<std::string>{"NOT SUTUNU: D (Vize)",
                                        "NUMARA SUTUNU: B (\xC3\x96\xC4\x9Frenci No)",
                                        "AD SUTUNU: C (Ad\xC4\xB1 Soyad\xC4\xB1)",
                                        "GOREV KLASORU HAZIRLANDI: ders (3 OGRENCI)"}));

    // The grading run reads the "ders" folder the import just wrote. Under the excel-tr style the
    // expected CSV starts with a UTF-8 byte order mark, uses ";" and keeps the decimal comma, as
    // in "47,5".
    const ProgramOutcome run =
        Run({"--accept", "--csv", "notlar.csv", "--csv-style", "excel-tr", "ders"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;
    const std::vector<std::string> csv = LinesOf(ReadFileBytes(folder.path / "notlar.csv"));
    // Guards the indexing of csv[1] and csv[2] below: the header plus at least three student lines
    // must be present.
    ASSERT_GT(csv.size(), 3u);
    EXPECT_EQ(csv[0], "\xEF\xBB\xBFSIRA;NUMARA;AD SOYAD;NOT;HARF;DERECE");
    // Only a prefix is compared, because the letter and grade columns that follow are not fixed by
    // this test.
    EXPECT_TRUE(
        csv[1].starts_with("1;02101234;\xC5\x9E\xC3\xBCkr\xC3\xBC \xC3\x96zt\xC3\xBCrk;47,5;"))
        << csv[1];
    EXPECT_TRUE(csv[2].starts_with("2;02101235;\xC4\xB0kbal \xC3\x87\x61\xC4\x9Flar;80;"))
        << csv[2];
}

// A workbook LibreOffice saved, imported, graded and exported as .xlsx and .ods; each
// export imported again gives the same numbers and names, byte for byte.
TEST_F(ProgramWorkbookTest, WorkbookRoundTripKeepsNumbersAndNames) {
    // Copies the workbook from the directory named by DELKAMO_WORKBOOKS, so the program reads a
    // copy and the stored file is never touched.
    fs::copy_file(fs::path(DELKAMO_WORKBOOKS) / "sinif.xlsx", folder.path / "sinif.xlsx");
    const ProgramOutcome import = Run({"--import", "sinif.xlsx", "--to", "ders"});
    ASSERT_EQ(import.end, "exited with status 0") << import.standardError;
    EXPECT_NE(import.standardOutput.find("SAYFA: S\xC4\xB1n\xC4\xB1\x66\n"), std::string::npos)
        << import.standardOutput;
    const ProgramOutcome run =
        Run({"--accept", "--xlsx", "harfler.xlsx", "--ods", "harfler.ods", "ders"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;

    // The files of the first import are the reference; every re-import below must reproduce them
    // byte for byte, CR LF endings included.
    const std::string numbers = ReadFileBytes(folder.path / "ders/NUMARALAR.TXT");
    const std::string names = ReadFileBytes(folder.path / "ders/ADLAR.TXT");
    EXPECT_EQ(numbers, "02101234\r\n2101235\r\n02101236\r\n02101237\r\n");
    for (const char* exported : {"harfler.xlsx", "harfler.ods"}) {
        SCOPED_TRACE(exported);
        // Each export is re-imported into its own folder ("geri-harfler.xlsx",
        // "geri-harfler.ods"), so the two results never overwrite each other. --score-column NOT
        // picks the exported score column by its header.
        const std::string to = std::string("geri-") + exported;
        const ProgramOutcome again =
            Run({"--import", exported, "--to", to, "--score-column", "NOT"});
        ASSERT_EQ(again.end, "exited with status 0") << again.standardError;
        EXPECT_EQ(ReadFileBytes(folder.path / to / "NUMARALAR.TXT"), numbers);
        EXPECT_EQ(ReadFileBytes(folder.path / to / "ADLAR.TXT"), names);
    }
}

TEST_F(ProgramWorkbookTest, HostileWorkbookStopsTheImportAndWritesNothing) {
    // Each workbook in the list must be refused with exit status 1 and exactly one message that
    // names the file.
    for (const char* file : {"bomba.xlsx", "sinif.xls", "dis-varlik.xlsx"}) {
        SCOPED_TRACE(file);
        fs::copy_file(fs::path(DELKAMO_WORKBOOKS) / file, folder.path / file);
        // The snapshot is taken after the copy, so the copied workbook itself does not count as a
        // change. Files copied in earlier iterations are already part of it.
        const FolderSnapshot before(folder.path);
        const ProgramOutcome import = Run({"--import", file, "--to", "ders"});
        EXPECT_EQ(import.end, "exited with status 1");
        const std::vector<std::string> messages = ProgramMessages(import.standardError);
        ASSERT_EQ(messages.size(), 1u) << import.standardError;
        EXPECT_NE(messages[0].find(file), std::string::npos) << messages[0];
        EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
    }
}

// The names file is one of the run's own inputs: no export may replace it.
TEST_F(ProgramWorkbookTest, NoExportReplacesTheNamesFile) {
    fs::copy_file(fs::path(DELKAMO_WORKBOOKS) / "sinif.ods", folder.path / "sinif.ods");
    ASSERT_EQ(Run({"--import", "sinif.ods", "--to", "ders"}).end, "exited with status 0");
    // The export target is the task folder's own names file, so the run must fail with exit status
    // 1 and a message mentioning AD DOSYASI.
    const ProgramOutcome run = Run({"--accept", "--xlsx", "ders/ADLAR.TXT", "ders"});
    EXPECT_EQ(run.end, "exited with status 1");
    EXPECT_NE(run.standardError.find("AD DOSYASI"), std::string::npos) << run.standardError;
}

}  // namespace
}  // namespace delkamo::testing
