/*
 * Tests the PDF report by building real reports and reading them back. Each case grades a
 * generated class through RunGrading with a call-logging toolkit, gathers the export tables, may
 * alter them, writes the PDF, and reads it back by running pdfinfo, pdftotext and pdffonts through
 * a shell. The checks cover the title, folder name, band rows and class average on page one; the
 * statistics with and without a cut; the student list's columns; how the list runs over pages; and
 * components, left-out students and shortened names. The tools must be on the PATH, since a
 * missing one yields empty output and fails the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "format/NumberText.h"
#include "input/NumbersFile.h"
#include "qt/PdfReport.h"
#include "run/ExportTablesOfRun.h"
#include "run/RunGrading.h"
#include "support/CallLogToolkit.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::CallLogToolkit;
using testing::CurrentDirectory;
using testing::JobFileText;
using testing::TempFolder;

// Turkish letters in UTF-8, as a teacher's texts hold them (split where a letter after
// an escape would read as one of its digits).
const std::string Title = "Fizik 1 \xc4\xb0\xc3\xa7in S\xc4\xb1nav \xc3\x96\xc4\x9fretmen";
const std::string Name =
    "\xc5\x9e\xc3\xbckr\xc3\xbc \xc3\x87"
    "a\xc4\x9f"
    "da\xc5\x9f I\xc5\x9f\xc4\xb1k";

// Runs the command through popen and returns all it wrote to standard output. If the pipe cannot
// be opened, the result is empty, and the exit status is ignored.
std::string Output(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, read);
        }
        pclose(pipe);
    }
    return output;
}

std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    // Searching again from at + 1 also counts overlapping matches, e.g. "aa" twice in "aaa".
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

// A graded class of n students numbered S0001 on, the proposal accepted (with scores
// below the cut left out of the proposal, when given), and its report read back with
// the PDF tools.
class PdfReportTest : public ::testing::Test {
protected:
    void Grade(int n, std::optional<double> excludeBelow = std::nullopt) {
        std::string scores;
        std::string numbers;
        for (int i = 1; i <= n; ++i) {
            // Scores are 20 + (i·37) mod 80, so they lie in 20..99: i=1 gives 57, i=2 gives 94,
            // i=3 gives 51. Every line ends in CRLF.
            scores += std::to_string(20 + (i * 37) % 80) + "\r\n";
            char number[16];
            // Numbers are S followed by four zero-padded digits, S0001 for i=1, so the tests can
            // search for a student such as S0500 or S0999.
            std::snprintf(number, sizeof number, "S%04d", i);
            numbers += std::string(number) + "\r\n";
        }
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", scores + "999\r\n");
        folder.Write("NUMARALAR.TXT", numbers);
        CurrentDirectory in(folder.path);
        toolkit.answers = {"E", ""};
        const GradingState state =
            RunGrading(toolkit, {.jobFile = {}, .excludeBelow = excludeBelow});
        // The full folder path is handed in, but the first page must show only its last part,
        // KURS-101.
        tables = CollectExportTables(state, ReadStudentNumbers(folder.path, n),
                                     "/home/ogretmen/dersler/KURS-101");
    }

    void Write() {
        pdf = (folder.path / "rapor.pdf").string();
        WritePdfReport(FileTarget(pdf, pdf, PdfFileTitle), tables);
    }

    void Report(int n, std::optional<double> excludeBelow = std::nullopt) {
        Grade(n, excludeBelow);
        Write();
    }

    int Pages() const {
        std::smatch match;
        const std::string info = Output("pdfinfo '" + pdf + "'");
        // Gives -1 when pdfinfo prints no Pages line, as when the tool is missing or the file
        // cannot be read.
        return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1])
                                                                              : -1;
    }
    std::string PageText(int page) const {
        // -layout keeps each table row on one line, which the regexes rely on; equal -f and -l
        // select that one page, and the trailing - sends the text to standard output.
        return Output("pdftotext -layout -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " '" + pdf + "' -");
    }
    std::string Text() const { return Output("pdftotext -layout '" + pdf + "' -"); }

    TempFolder folder;
    CallLogToolkit toolkit;
    ExportTables tables;
    std::string pdf;
};

TEST_F(PdfReportTest, FirstPageHoldsTheTitleTheFolderTheFiguresAndTheBandTable) {
    Grade(40);
    // The title is set after grading and before writing, so the PDF must carry this UTF-8 text
    // into its extracted page text.
    tables.title = Title;
    Write();
    EXPECT_EQ(Pages(), 2);
    const std::string page = PageText(1);
    EXPECT_TRUE(std::regex_search(page, std::regex("DERS: +" + Title))) << page;
    EXPECT_TRUE(std::regex_search(page, std::regex("DERS KLASORU: +KURS-101\\n"))) << page;
    EXPECT_EQ(page.find("/home/ogretmen"), std::string::npos) << "the folder's name, not its path";
    // Limits are shown with three decimals and the percent with one, followed by a space and %.
    for (const BandRow& row : tables.accepted.rows) {
        // The row of the band: its letter, its limits, its count and its percent.
        const std::regex line("(^|\\n) *" + row.letter + " +" + DecimalText(row.lower, 3) + " +" +
                              DecimalText(row.upper, 3) + " +" + std::to_string(row.count) + " +" +
                              DecimalText(row.percent, 1) + " %");
        EXPECT_TRUE(std::regex_search(page, line)) << "no row for " << row.letter << "\n" << page;
    }
    EXPECT_NE(page.find("SINIF ORTALAMASI (4.00 UZERINDEN): " +
                        DecimalText(tables.accepted.classAverage, 2)),
              std::string::npos);
    // pdffonts must list LiberationSans among the document's fonts.
    EXPECT_NE(Output("pdffonts '" + pdf + "'").find("LiberationSans"), std::string::npos);
}

// The figures of the whole class, and beside them those of the scores the limits came
// from when the cut left some out, each column under its label.
TEST_F(PdfReportTest, StatisticsShowTheKeptScoresBesideTheWholeClassInWords) {
    // The same class is reported twice, once with no cut and once with a cut at 50.
    for (const std::optional<double> cut : {std::optional<double>(), std::optional<double>(50)}) {
        SCOPED_TRACE(cut ? "with the cut" : "without a cut");
        Report(40, cut);
        const ScoreFigures& f = tables.figures;
        const std::string page = PageText(1);
        const std::string text = Text();
        // No "--" anywhere in the text, so no option name leaks into the report.
        EXPECT_EQ(text.find("--"), std::string::npos) << "an option's name\n" << text;
        std::string n = "NOT SAYISI \\(N\\) +" + std::to_string(f.n);
        std::string mean = "ORTALAMA +" + DecimalText(f.mean, 2);
        std::string deviation = "STANDART SAPMA +" + DecimalText(f.standardDeviation, 2);
        // With the cut, each row gains a second column: the kept scores' count, mean and
        // deviation.
        if (cut) {
            ASSERT_LT(f.keptCount, f.n);
            n += " +" + std::to_string(f.keptCount);
            mean += " +" + DecimalText(f.proposalMean, 2);
            deviation += " +" + DecimalText(f.proposalStandardDeviation, 2);
        }
        EXPECT_TRUE(std::regex_search(page, std::regex("TUM SINIF")));
        EXPECT_EQ(page.find("SINIRLARIN HESAPLANDIGI NOTLAR") != std::string::npos,
                  cut.has_value());
        for (const std::string& row : {n, mean, deviation}) {
            EXPECT_TRUE(std::regex_search(page, std::regex(row + " *\\n"))) << row << "\n" << page;
        }
        // The sentence naming the scores below 50 that were left out must appear exactly when
        // there is a cut.
        EXPECT_EQ(page.find("50 ALTINDAKI " + std::to_string(f.leftOut) + " NOT ORTALAMA VE") !=
                      std::string::npos,
                  cut.has_value())
            << page;
    }
}

TEST_F(PdfReportTest, StudentListShowsOnlyTheColumnsThatHoldStudentsAndTheirNames) {
    Grade(40);
    tables.hasNames = true;
    for (StudentRow& s : tables.students) s.name = Name;
    Write();
    const std::string page = PageText(2);
    // Forty students with names fit in one group, so the header appears once and the name appears
    // on all 40 rows.
    EXPECT_EQ(Occurrences(page, "SIRA"), 1u) << page;
    EXPECT_TRUE(std::regex_search(page, std::regex("SIRA +NUMARA +AD SOYAD +NOT +HARF *\\n")))
        << page;
    EXPECT_EQ(Occurrences(page, Name), 40u);
    EXPECT_NE(page.find("SONUC DOSYASI NOTLARI ONDALIKSIZ GOSTERIR"), std::string::npos);
}

TEST_F(PdfReportTest, StudentsRunOverAsManyPagesAsTheyNeedEachOnceUnderHeaders) {
    // 999 students need more than the first two pages.
    Report(999);
    const int pages = Pages();
    ASSERT_GT(pages, 2);
    // Each student's row as "position number score letter", as the pages list them.
    std::set<std::string> rows;
    std::vector<std::string> words;
    for (int page = 2; page <= pages; ++page) {
        const std::string text = PageText(page);
        // Every page repeats the headers of the groups it fills, apart from each other.
        EXPECT_GE(Occurrences(text, "SIRA"), 1u) << "page " << page;
        // A header line holds one or more "SIRA NUMARA NOT HARF" groups side by side.
        EXPECT_TRUE(std::regex_search(text, std::regex("^ *SIRA +NUMARA +NOT +HARF( +SIRA +NUMARA "
                                                       "+NOT +HARF)* *\\n",
                                                       std::regex::multiline)))
            << text;
        std::istringstream stream(text);
        for (std::string word; stream >> word;) words.push_back(word);
    }
    EXPECT_EQ(Occurrences(PageText(2), "SIRA"), 3u) << "a full page holds three groups";
    // Every run of four consecutive words becomes a candidate row, so a student is found whichever
    // side-by-side group holds it. The set only tells whether a row is present; S0500 is counted
    // separately to catch a student listed twice.
    for (std::size_t i = 0; i + 3 < words.size(); ++i) {
        rows.insert(words[i] + " " + words[i + 1] + " " + words[i + 2] + " " + words[i + 3]);
    }
    for (const StudentRow& s : tables.students) {
        EXPECT_EQ(rows.count(std::to_string(s.position) + " " + s.number + " " +
                             ShortestText(s.score) + " " + s.letter),
                  1u)
            << s.number;
    }
    EXPECT_EQ(std::count(words.begin(), words.end(), "S0500"), 1);
    // S0999 must be on the last page and not on the one before, so the list ends without an extra
    // page.
    EXPECT_NE(PageText(pages).find("S0999"), std::string::npos);
    EXPECT_EQ(PageText(pages - 1).find("S0999"), std::string::npos) << "a page too many";
}

// A course's components in the student list and who was left out, and why, under the
// band table; the students still on as few pages as before.
TEST_F(PdfReportTest, CourseShowsItsComponentsAndWhoWasLeftOut) {
    Grade(40);
    tables.components = {{"VIZE", 40}, {"FINAL", 60}};
    tables.finalComponent = "FINAL";
    tables.finalFloor = 50;
    // "45,5" is given with a comma; the list must show it as 45.5. Student 2 is made absent with
    // GR and DZ, and student 3 falls under the final's floor.
    for (StudentRow& s : tables.students) s.components = {"70", "45,5"};
    tables.students[1].components[0] = "GR";
    tables.students[1].absent = true;
    tables.students[1].letter = "DZ";
    tables.students[2].finalFloored = true;
    tables.figures.keptCount = 39;
    Write();
    // The extra columns and notes must not push the 40 students past page two.
    EXPECT_EQ(Pages(), 2);
    const std::string first = PageText(1);
    for (const char* line :
         {"NOT BILESENLERI: VIZE (%40), FINAL (%60)",
          "SINAVA GIRMEYEN (ISTATISTIGE KATILMADI): 1 OGRENCI: S0002",
          "FINALI (FINAL) BARAJIN (50) ALTINDA OLAN, EN DUSUK HARFI ALAN: 1 OGRENCI: S0003",
          "SINAVA GIRMEYEN 1 OGRENCI ORTALAMA VE STANDART SAPMA HESABINA KATILMADI; BUNLAR DA "
          "HARF ALDI."}) {
        EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << first;
    }
    const std::string list = PageText(2);
    EXPECT_TRUE(std::regex_search(list, std::regex("SIRA +NUMARA +VIZE +FINAL +NOT +HARF +DURUM")))
        << list;
    EXPECT_TRUE(std::regex_search(list, std::regex("\\b2 +S0002 +GR +45\\.5 +DZ +GIRMEDI\\b")))
        << list;
    EXPECT_TRUE(std::regex_search(
        list, std::regex("\\b3 +S0003 +70 +45\\.5 +[0-9.]+ +[A-Z]+ +FINAL BARAJI\\b")))
        << list;
}

// Names narrow, cut short with "...", so that the columns of many components and the
// status still fit across the page.
TEST_F(PdfReportTest, NamesNarrowToKeepManyComponentsOnThePage) {
    Grade(40);
    tables.hasNames = true;
    // Six components and a name repeated three times would overflow the row unless the name is
    // shortened.
    for (int i = 1; i <= 5; ++i) tables.components.push_back({"ODEV" + std::to_string(i), 10});
    tables.components.push_back({"FINAL", 50});
    std::string longName = Name;
    for (int i = 0; i < 2; ++i) longName += " " + Name;
    for (StudentRow& s : tables.students) {
        s.name = longName;
        s.components.assign(6, "100");
    }
    tables.students[1].leftOut = BelowLimitReason;
    Write();
    const std::string list = PageText(2);
    EXPECT_TRUE(std::regex_search(list, std::regex("SIRA +NUMARA +AD SOYAD +ODEV1 +ODEV2 .* "
                                                   "+ODEV5 +FINAL +NOT +HARF +DURUM *\\n")))
        << list;
    // Student 2's row must show a name ending in an ellipsis, the six 100s, a score, a letter and
    // the below-limit status, all on one line.
    EXPECT_TRUE(std::regex_search(list, std::regex("\\b2 +S0002 +[^\\n]*\u2026 +(100 +){6}[0-9]+ +"
                                                   "[A-Z]+ +ALT SINIRIN ALTINDA *\\n")))
        << list;
}

}  // namespace
}  // namespace delkamo
