#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

// A graded class of n students numbered S0001 on, the proposal accepted, and its
// report read back with the PDF tools.
class PdfReportTest : public ::testing::Test {
protected:
    void Report(int n) {
        std::string scores;
        std::string numbers;
        for (int i = 1; i <= n; ++i) {
            scores += std::to_string(20 + (i * 37) % 80) + "\r\n";
            char number[16];
            std::snprintf(number, sizeof number, "S%04d", i);
            numbers += std::string(number) + "\r\n";
        }
        folder.Write("DELKAMO.TSK", JobFileText("NOTLAR.TXT", "SONUC.TXT"));
        folder.Write("NOTLAR.TXT", scores + "999\r\n");
        folder.Write("NUMARALAR.TXT", numbers);
        CurrentDirectory in(folder.path);
        toolkit.answers = {"E", ""};
        const GradingState state = RunGrading(toolkit);
        tables = CollectExportTables(state, ReadStudentNumbers(folder.path, n), "KURS-101");
        pdf = (folder.path / "rapor.pdf").string();
        WritePdfReport(FileTarget(pdf, pdf, PdfFileTitle), tables);
    }

    int Pages() const {
        std::smatch match;
        const std::string info = Output("pdfinfo '" + pdf + "'");
        return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1])
                                                                              : -1;
    }
    std::string PageText(int page) const {
        return Output("pdftotext -layout -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " '" + pdf + "' -");
    }

    TempFolder folder;
    CallLogToolkit toolkit;
    ExportTables tables;
    std::string pdf;
};

TEST_F(PdfReportTest, FirstPageHoldsTheFolderTheFiguresAndTheBandTable) {
    Report(40);
    EXPECT_EQ(Pages(), 2);
    const std::string page = PageText(1);
    EXPECT_NE(page.find("KURS-101"), std::string::npos) << page;
    EXPECT_NE(page.find("NOT SAYISI (N)"), std::string::npos);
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
}

TEST_F(PdfReportTest, StudentsRunOverAsManyPagesAsTheyNeedEachOnce) {
    Report(999);
    const int pages = Pages();
    ASSERT_GT(pages, 2);
    // Each student's row as "position number score letter", as the pages list them.
    std::set<std::string> rows;
    std::vector<std::string> words;
    for (int page = 2; page <= pages; ++page) {
        std::istringstream text(PageText(page));
        for (std::string word; text >> word;) words.push_back(word);
    }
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
    EXPECT_NE(PageText(pages).find("S0999"), std::string::npos);
    EXPECT_EQ(PageText(pages - 1).find("S0999"), std::string::npos) << "a page too many";
}

}  // namespace
}  // namespace delkamo
