#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "program/OutputText.h"
#include "program/ProgramProcess.h"
#include "program/ProgramRun.h"
#include "support/TestFolders.h"

// The exports of one run against its result file: every band's head count and every
// student's letter (and number) in the CSV, the summary and the PDF's text must be
// those of the result file, whatever the export code makes of its tables.

namespace delkamo::testing {
namespace {

// What a file says of the run: the letter and number of every student by position
// from 1, and the head count of every letter.
struct Grades {
    std::vector<std::string> letters;
    std::vector<std::string> numbers;
    std::map<std::string, int> counts;
};

const std::regex LetterPattern("AA|BA|BB|CB|CC|DC|DD|F");

std::vector<std::string> Words(const std::string& line, char separator = ' ') {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; std::getline(stream, word, separator);) {
        if (!word.empty() || separator != ' ') words.push_back(word);
    }
    return words;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& start,
                    std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].starts_with(start)) return i;
    }
    return lines.size();
}

// The letters of the first list ("  NNN       SSS        LL") and the band table
// ("     LL =>    CCC    range").
Grades FromResultFile(const std::string& text) {
    const std::vector<std::string> lines = LinesOf(text);
    Grades grades;
    for (std::size_t i = IndexOf(lines, "   NO       NOT") + 1;
         i < lines.size() && !lines[i].empty(); ++i) {
        const std::vector<std::string> words = Words(lines[i]);
        if (words.size() == 3 && words[0] == std::to_string(grades.letters.size() + 1)) {
            grades.letters.push_back(words[2]);
        }
    }
    const std::regex bandLine(R"(^ +(AA|BA|BB|CB|CC|DC|DD|F) => +(\d+) .*)");
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_match(line, match, bandLine)) grades.counts[match[1]] = std::stoi(match[2]);
    }
    return grades;
}

// The student rows under the first header, then the band rows under the second.
Grades FromCsv(std::string text, char separator) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    const std::vector<std::string> lines = LinesOf(text);
    Grades grades;
    std::size_t i = 1;
    for (; i < lines.size() && !lines[i].empty(); ++i) {
        const std::vector<std::string> cells = Words(lines[i], separator);
        if (cells.size() != 5 || cells[0] != std::to_string(i)) break;
        grades.numbers.push_back(cells[1]);
        grades.letters.push_back(cells[3]);
    }
    for (i = IndexOf(lines, std::string("HARF") + separator, i) + 1;
         i < lines.size() && !lines[i].empty(); ++i) {
        const std::vector<std::string> cells = Words(lines[i], separator);
        if (cells.size() == 6) grades.counts[cells[0]] = std::stoi(cells[3]);
    }
    return grades;
}

// The rows "LL   lower   upper   count ..." of the eight lines after the title.
std::map<std::string, int> BandCountsAfter(const std::vector<std::string>& lines,
                                           std::size_t title) {
    std::map<std::string, int> counts;
    for (std::size_t i = title + 2; i < lines.size() && i < title + 2 + 8; ++i) {
        const std::vector<std::string> words = Words(lines[i]);
        if (words.size() >= 4 && std::regex_match(words[0], LetterPattern)) {
            counts[words[0]] = std::stoi(words[3]);
        }
    }
    return counts;
}

// The accepted limits' table only: the proposal's may differ from the result file.
Grades FromSummary(const std::string& text) {
    const std::vector<std::string> lines = LinesOf(text);
    return {.letters = {},
            .numbers = {},
            .counts = BandCountsAfter(lines, IndexOf(lines, "KABUL EDILEN SINIRLAR"))};
}

// The band table of the first page, and the students that flow down three columns
// ("position number score letter" each) over the later pages; a form feed starts a page.
Grades FromPdfText(std::string text) {
    std::replace(text.begin(), text.end(), '\f', '\n');
    const std::vector<std::string> lines = LinesOf(text);
    Grades grades{.letters = {},
                  .numbers = {},
                  .counts = BandCountsAfter(lines, IndexOf(lines, "NOT ARALIKLARI"))};
    std::map<int, std::pair<std::string, std::string>> students;
    for (std::size_t i = IndexOf(lines, "OGRENCILER"); i < lines.size(); ++i) {
        const std::vector<std::string> words = Words(lines[i]);
        for (std::size_t w = 3; w < words.size(); ++w) {
            if (std::regex_match(words[w], LetterPattern) &&
                words[w - 3].find_first_not_of("0123456789") == std::string::npos) {
                students[std::stoi(words[w - 3])] = {words[w - 2], words[w]};
            }
        }
    }
    for (const auto& [position, student] : students) {
        if (position != static_cast<int>(grades.letters.size()) + 1) break;
        grades.numbers.push_back(student.first);
        grades.letters.push_back(student.second);
    }
    return grades;
}

std::string StudentNumber(int i) {
    std::string digits = std::to_string(i);
    return "S" + std::string(3 - digits.size(), '0') + digits;
}

// A sheet of numbered students with the scores, ";" between the cells and a decimal
// comma.
std::string Sheet(const std::vector<std::string>& scores) {
    std::string sheet = "Numara;Sinav\r\n";
    for (std::size_t i = 0; i < scores.size(); ++i) {
        sheet += StudentNumber(static_cast<int>(i) + 1) + ";" + scores[i] + "\r\n";
    }
    return sheet;
}

// 150 scores spread over 0 to 100, some with halves: the report's students fill three
// columns of a page.
std::vector<std::string> SpreadScores() {
    std::vector<std::string> scores;
    for (int i = 1; i <= 150; ++i) {
        const int score = i * 37 % 101;
        scores.push_back(std::to_string(score) + (i % 7 == 0 ? ",5" : ""));
    }
    return scores;
}

struct ClassRun {
    std::string name;
    std::vector<std::string> scores;
    std::vector<std::string> options;  // how the limits are settled, the CSV style
    char separator;
};

void PrintTo(const ClassRun& run, std::ostream* out) {
    *out << run.name;
}

class ProgramExportsMatchResultTest : public ::testing::TestWithParam<ClassRun> {
protected:
    ProgramOutcome Run(const std::vector<std::string>& arguments) const {
        return RunProgram(folder.path, arguments, EnvironmentWithoutDisplay());
    }

    TempFolder folder;
};

TEST_P(ProgramExportsMatchResultTest, EveryExportGivesTheResultFilesCountsAndLetters) {
    const ClassRun& run = GetParam();
    const int n = static_cast<int>(run.scores.size());
    folder.Write("sinav.csv", Sheet(run.scores));
    ASSERT_EQ(Run({"--import", "sinav.csv", "--to", "ders"}).end, "exited with status 0");
    std::vector<std::string> arguments = run.options;
    arguments.insert(arguments.end(), {"--csv", "notlar.csv", "--summary", "ozet.txt", "--pdf",
                                       "rapor.pdf", "ders"});
    const ProgramOutcome outcome = Run(arguments);
    ASSERT_EQ(outcome.end, "exited with status 0") << outcome.standardError;

    const Grades result = FromResultFile(ReadFileBytes(folder.path / "ders/SONUC.TXT"));
    ASSERT_EQ(result.letters.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(result.counts.size(), 8u);
    int counted = 0;
    for (const auto& [letter, count] : result.counts) counted += count;
    ASSERT_EQ(counted, n) << "every score in one band of the result file";
    std::vector<std::string> numbers;
    for (int i = 1; i <= n; ++i) numbers.push_back(StudentNumber(i));

    const Grades csv = FromCsv(ReadFileBytes(folder.path / "notlar.csv"), run.separator);
    EXPECT_EQ(csv.letters, result.letters);
    EXPECT_EQ(csv.numbers, numbers);
    EXPECT_EQ(csv.counts, result.counts);
    EXPECT_EQ(FromSummary(ReadFileBytes(folder.path / "ozet.txt")).counts, result.counts);
    const CommandResult pdfText =
        RunCommand({"pdftotext", "-layout", (folder.path / "rapor.pdf").string(), "-"});
    ASSERT_EQ(pdfText.status, 0);
    const Grades pdf = FromPdfText(pdfText.output);
    EXPECT_EQ(pdf.letters, result.letters);
    EXPECT_EQ(pdf.numbers, numbers);
    EXPECT_EQ(pdf.counts, result.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ProgramExportsMatchResultTest,
    ::testing::Values(ClassRun{"EightScoresWithTheProposalAccepted",
                               {"91", "58", "35", "88", "60", "74", "44", "63,5"},
                               {"--accept"},
                               ','},
                      ClassRun{"HundredFiftyScoresUnderLimitsInTheTurkishStyle",
                               SpreadScores(),
                               {"--limits", "45,85", "--csv-style", "excel-tr"},
                               ';'}),
    [](const auto& instance) { return instance.param.name; });

}  // namespace
}  // namespace delkamo::testing
