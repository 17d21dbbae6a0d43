/*
 * Tests the program's import and export options by starting it in a fresh TempFolder and checking
 * its status, standard error and files. A spreadsheet CSV is imported into a job folder, and a run
 * on that folder writes the result file SONUC.TXT and the requested exports. The exports are then
 * compared with the result file's fixed-width student lines, using Cells to split CSV rows and
 * Trimmed to cut the columns. Most tests take a FolderSnapshot first, so that a refused request
 * can be shown to change nothing. Two tests run the program with windows through ProgramProcess
 * and press keys in its dialogs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "program/FolderSnapshot.h"
#include "program/OutputText.h"
#include "program/ProgramProcess.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

namespace delkamo::testing {
namespace {

// The number of rows TurkishSheet writes, and so the number of student rows each round-trip test
// checks.
constexpr int ClassSize = 12;

// A sheet as a spreadsheet with Turkish settings saves it: ";" between the cells, a
// decimal comma, Windows-1254 names, one absent student; the numbers S01 to S12.
std::string TurkishSheet() {
    // The empty third score belongs to student S03, which is why row 3 of the exported CSV is
    // expected to carry the score "0".
    const char* scores[ClassSize] = {"47,5", "80", "",     "65", "91", "55,25",
                                     "72",   "38", "99,5", "60", "84", "70"};
    // The header and names hold single bytes above 0x7F, so the import has to convert them; the
    // name check in the round-trip test expects the converted multi-byte form.
    std::string sheet = "Numara;Ad\xFD Soyad\xFD;S\xFDnav\r\n";
    for (int i = 0; i < ClassSize; ++i) {
        // i < 9 zero-pads the number, so i=0 gives "S01" and i=9 gives "S10"; the name is quoted
        // because it contains a comma, and it ends in i, so student i+1 has the suffix i.
        sheet += "S" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) +
                 ";\"\xDE"
                 "ahin, " +
                 std::to_string(i) + "\";" + scores[i] + "\r\n";
    }
    return sheet;
}

// The cells of a CSV line, a quoted cell without its quotes.
std::vector<std::string> Cells(const std::string& line, char separator) {
    // Starts with one empty cell, so an empty line yields one empty cell and a trailing separator
    // yields a trailing empty cell; a,"b,c","" gives a, b,c and an empty cell.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Inside a quoted cell a doubled quote stands for one quote; outside quotes the pair just
        // toggles twice, so "" becomes an empty cell.
        if (line[i] == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == separator && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += line[i];
        }
    }
    return cells;
}

// Strips spaces only, at both ends; an empty or all-space text gives "", and "  7 " gives "7".
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class ProgramExportTest : public ::testing::Test {
protected:
    // Each call is a separate run of the program in the test folder, with an environment that has
    // no display.
    ProgramOutcome Run(const std::vector<std::string>& arguments) const {
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    TempFolder folder;
};

// From a spreadsheet to a job, to a batch grading, to a CSV of letters: every
// student's number, name, score and letter agree with the result file.
TEST_F(ProgramExportTest, SheetToJobToGradesToCsvRoundTrip) {
    folder.Write("sinav.csv", TurkishSheet());
    const ProgramOutcome import = Run({"--import", "sinav.csv", "--to", "ders"});
    ASSERT_EQ(import.end, "exited with status 0") << import.standardError;
    // Only S03 has an empty score, so the import must report exactly one empty grade.
    EXPECT_NE(import.standardError.find("1 OGRENCININ NOTU BOS"), std::string::npos)
        << import.standardError;

    // A single run against the job folder writes the result file and all five exports, so they all
    // come from the same grading.
    const ProgramOutcome run =
        Run({"--limits", "45,95", "--csv", "notlar.csv", "--summary", "ozet.txt", "--chart",
             "grafik.png", "--chart-initial", "baslangic.svg", "--pdf", "rapor.pdf", "ders"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;

    const std::vector<std::string> result = LinesOf(ReadFileBytes(folder.path / "ders/SONUC.TXT"));
    const std::vector<std::string> csv = LinesOf(ReadFileBytes(folder.path / "notlar.csv"));
    // Student lines begin at index 8 of the result file, so it needs more than 8 + ClassSize
    // lines; the CSV needs a header plus ClassSize rows.
    ASSERT_GT(result.size(), 8u + ClassSize);
    ASSERT_GT(csv.size(), 1u + ClassSize);
    EXPECT_EQ(csv[0], "SIRA,NUMARA,AD SOYAD,NOT,HARF,DERECE");
    for (int i = 1; i <= ClassSize; ++i) {
        SCOPED_TRACE(::testing::Message() << "student " << i);
        // "  NNN       SSS        LL": position, score cut to a whole number, letter
        const std::string& line = result[7 + i];
        const std::vector<std::string> cells = Cells(csv[i], ',');
        ASSERT_EQ(cells.size(), 6u) << csv[i];
        EXPECT_EQ(cells[0], Trimmed(line.substr(2, 3)));
        EXPECT_EQ(cells[1], "S" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        EXPECT_EQ(cells[2], "\xC5\x9E\x61hin, " + std::to_string(i - 1));
        // The CSV score may carry a fraction, so it is cut to a whole number before the
        // comparison; "55.25" becomes "55" and matches the result file's score column.
        EXPECT_EQ(std::to_string(static_cast<int>(std::trunc(std::stod(cells[3])))),
                  Trimmed(line.substr(12, 3)));
        EXPECT_EQ(cells[4], Trimmed(line.substr(23)));
    }
    // Row 3 is S03, the student with the empty score in the sheet.
    EXPECT_EQ(Cells(csv[3], ',')[3], "0") << "the absent student";

    // Only the file signatures are checked: the PNG and PDF header bytes, an svg tag, and the
    // summary's count line.
    EXPECT_TRUE(ReadFileBytes(folder.path / "grafik.png").starts_with("\x89PNG"));
    EXPECT_NE(ReadFileBytes(folder.path / "baslangic.svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(folder.path / "rapor.pdf").starts_with("%PDF"));
    EXPECT_NE(ReadFileBytes(folder.path / "ozet.txt").find("NOT SAYISI (N):"), std::string::npos);
}

// A student number that a spreadsheet would run as a formula reaches the CSV as text,
// and headers are found in the Turkish sense of case ("sınav" is "SINAV").
TEST_F(ProgramExportTest, NumbersThatLookLikeFormulasReachTheCsvAsText) {
    // Each number that starts with =, +, @ or - must gain a leading apostrophe, and "0210" must
    // keep its leading zero; the header is found even though it is written in lower case.
    folder.Write("sinav.csv",
                 "Numara;S\xC4\xB1nav\r\n=1+1;70\r\n+90;80\r\n@SUM(A1);60\r\n"
                 "-5;50\r\n\"=HYPERLINK(\"\"http://x\"\")\";40\r\n0210;90\r\n");
    const ProgramOutcome import =
        Run({"--import", "sinav.csv", "--to", "ders", "--score-column", "SINAV"});
    ASSERT_EQ(import.end, "exited with status 0") << import.standardError;
    const ProgramOutcome run = Run({"--accept", "--csv", "notlar.csv", "ders"});
    ASSERT_EQ(run.end, "exited with status 0") << run.standardError;

    std::vector<std::string> numbers;
    for (const std::string& line : LinesOf(ReadFileBytes(folder.path / "notlar.csv"))) {
        // The first empty line ends the student rows.
        if (line.empty()) break;
        // Takes the text between the first and second comma without unquoting, so the quoted
        // HYPERLINK number is expected with its quotes still in place.
        numbers.push_back(line.substr(line.find(',') + 1,
                                      line.find(',', line.find(',') + 1) - line.find(',') - 1));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"NUMARA", "'=1+1", "'+90", "'@SUM(A1)", "'-5",
                                                 "\"'=HYPERLINK(\"\"http://x\"\")\"", "0210"}));
}

TEST_F(ProgramExportTest, BadExportRequestsStopBeforeAnythingIsWritten) {
    folder.Write("sinav.csv", TurkishSheet());
    // Two job folders, a and b, are needed for the two-folder case; the snapshot is taken after
    // both imports, so only the refused runs are checked.
    ASSERT_EQ(Run({"--import", "sinav.csv", "--to", "a"}).end, "exited with status 0");
    ASSERT_EQ(Run({"--import", "sinav.csv", "--to", "b"}).end, "exited with status 0");
    const FolderSnapshot before(folder.path);
    // Each case gives the arguments and a fragment its standard error must contain; every case
    // must exit with status 1.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--accept", "--csv", "x.csv", "a", "b"}, "TEK KLASOR"},
        {{"--accept", "--chart", "x.jpg", "a"}, ".png YA DA .svg"},
        {{"--accept", "--csv", "x.csv", "--csv-style", "excel", "a"}, "BILINMEYEN CSV BICIMI"},
        {{"--import", "sinav.csv"}, "--to KLASOR GEREKIR"},
        {{"--import", "sinav.csv", "--to", "a"}, "ZATEN VAR"},
        {{"--to", "a", "--accept", "a"}, "YALNIZ --import ILE"},
        {{"--import", "yok.csv", "--to", "c"}, "CSV DOSYASI BULUNAMADI: yok.csv"},
        {{"--accept", "--csv", "a", "a"}, "CSV DOSYASI YAZILAMADI: a (BU BIR KLASOR)"},
        {{"--accept", "--summary", "yok/ozet.txt", "a"}, "OZET DOSYASI YAZILAMADI: yok/ozet.txt"},
        {{"--accept", "--chart", "a/DELKAMO.TSK/x.svg", "a"},
         "GRAFIK DOSYASI YAZILAMADI: a/DELKAMO.TSK/x.svg"},
        {{"--accept", "--pdf", "/dev/null", "a"},
         "PDF DOSYASI YAZILAMADI: /dev/null (BU BIR AYGIT)"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.end, "exited with status 1") << c.message;
        EXPECT_NE(outcome.standardError.find(c.message), std::string::npos)
            << outcome.standardError;
    }
    // None of the refused requests may create or change any file in the folder.
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

TEST_F(ProgramExportTest, AnExportNeverReplacesTheRunsOwnFiles) {
    folder.Write("sinav.csv", TurkishSheet());
    ASSERT_EQ(Run({"--import", "sinav.csv", "--to", "a"}).end, "exited with status 0");
    const std::string scores = ReadFileBytes(folder.path / "a/NOTLAR.TXT");
    // The summary is aimed at the job's own score file; the program must refuse, and the file's
    // bytes must stay as the import left them.
    const ProgramOutcome outcome = Run({"--accept", "--summary", "a/NOTLAR.TXT", "a"});
    EXPECT_EQ(outcome.end, "exited with status 1");
    EXPECT_NE(outcome.standardError.find("KENDI DOSYASININ YERINE"), std::string::npos)
        << outcome.standardError;
    EXPECT_EQ(ReadFileBytes(folder.path / "a/NOTLAR.TXT"), scores);
}

// In a run with windows the exports are written once the teacher has accepted and
// closed the end-of-run message, with the result file.
TEST_F(ProgramExportTest, RunWithWindowsWritesTheExportsWithTheResultFile) {
    folder.Write("sinav.csv", TurkishSheet());
    ASSERT_EQ(Run({"--import", "sinav.csv", "--to", "ders"}).end, "exited with status 0");
    // The run starts inside ders with windows, so the export paths are taken relative to that
    // folder.
    ProgramProcess program(folder.path / "ders", ProgramProcess::User::Current,
                           {"--csv", "notlar.csv", "--chart", "grafik.svg", "--pdf", "rapor.pdf"});
    const std::optional<Window> question = program.WaitForWindow("^E/e=>Evet, Enter=>Hayir $");
    ASSERT_TRUE(question) << program.Situation();
    // Typing E and then pressing Return gives the yes answer in the first dialog.
    ASSERT_TRUE(program.Type(*question, "E") && program.Press(*question, "Return"));
    const std::optional<Window> endMessage = program.WaitForWindow("^PROGRAM SONU$");
    ASSERT_TRUE(endMessage) << program.Situation();
    // While the end-of-run message is still open, no export may be on disk yet.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "ders/notlar.csv"));
    ASSERT_TRUE(program.Press(*endMessage, "Return"));
    ASSERT_EQ(program.WaitForEnd(), "exited with status 0") << program.StandardError();

    const std::vector<std::string> result = LinesOf(ReadFileBytes(folder.path / "ders/SONUC.TXT"));
    const std::vector<std::string> csv = LinesOf(ReadFileBytes(folder.path / "ders/notlar.csv"));
    ASSERT_GT(csv.size(), 1u + ClassSize);
    for (int i = 1; i <= ClassSize; ++i) {
        // Column 4 of the CSV holds the letter, and it must match the letter in the result file's
        // line for the same student.
        EXPECT_EQ(Cells(csv[i], ',')[4], Trimmed(result[7 + i].substr(23))) << "student " << i;
    }
    EXPECT_NE(ReadFileBytes(folder.path / "ders/grafik.svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(folder.path / "ders/rapor.pdf").starts_with("%PDF"));
}

// An export that cannot be written stops a run with windows at start-up, as a result
// path that cannot be written does: only the failure box, nothing written.
TEST_F(ProgramExportTest, RunWithWindowsRefusesAnUnwritableExportBeforeAnyWindow) {
    folder.Write("sinav.csv", TurkishSheet());
    ASSERT_EQ(Run({"--import", "sinav.csv", "--to", "ders"}).end, "exited with status 0");
    const FolderSnapshot before(folder.path);
    // The missing folder yok makes the PDF path unwritable, and the program must detect this at
    // start-up.
    ProgramProcess program(folder.path / "ders", ProgramProcess::User::Current,
                           {"--csv", "notlar.csv", "--pdf", "yok/rapor.pdf"});
    const std::optional<Window> failureBox = program.WaitForWindow("^HATA$");
    ASSERT_TRUE(failureBox) << program.Situation();
    const std::vector<Window> visible = program.VisibleWindows();
    // The failure box must be the only visible window: no main window or dialog may have opened
    // before it.
    ASSERT_EQ(visible.size(), 1u) << program.Situation();
    EXPECT_EQ(visible[0].name, "HATA");
    ASSERT_TRUE(program.Press(*failureBox, "Return"));
    EXPECT_EQ(program.WaitForEnd(), "exited with status 1");
    EXPECT_NE(program.StandardError().find("PDF DOSYASI YAZILAMADI: yok/rapor.pdf"),
              std::string::npos)
        << program.StandardError();
    EXPECT_EQ(FolderSnapshot(folder.path).ChangedSince(before), std::vector<std::string>{});
}

TEST_F(ProgramExportTest, HelpListsTheImportAndExportOptions) {
    const std::string help = Run({"--help"}).standardOutput;
    // Each option must appear with its placeholder word, as the help text writes it.
    for (const char* option :
         {"--import TABLO", "--to KLASOR", "--sheet SAYFA", "--score-column SUTUN",
          "--id-column SUTUN", "--name-column SUTUN", "--force", "--csv DOSYA", "--csv-style BICIM",
          "--summary DOSYA", "--chart DOSYA", "--chart-initial DOSYA", "--pdf DOSYA",
          "--xlsx DOSYA", "--ods DOSYA"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace delkamo::testing
