/*
 * Checks WriteRuleResultFile against whole expected files for a hand-built RuleOutcome of three
 * students scoring 90, 55 and 40. WrittenFile writes through a ResultFile in a fresh temporary
 * folder, commits it and reads the bytes back. CrLfLines builds the expected text with CR LF after
 * every line, the last one included.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "report/RuleResultFile.h"
#include "support/TestFolders.h"
#include "support/TestTables.h"

namespace delkamo {
namespace {

using testing::MakeScores;
using testing::ReadFileBytes;

// Fills only the letter, points, raw limit and count; every other field of the LetterLimit keeps
// its default.
LetterLimit Limit(const std::string& letter, double points, double rawLimit, int count) {
    LetterLimit limit;
    limit.letter = letter;
    limit.points = points;
    limit.rawLimit = rawLimit;
    limit.count = count;
    return limit;
}

// Three students, 90 (AA), 55 and 40 (FF), of a set of three letters.
RuleOutcome ThreeStudents() {
    RuleOutcome outcome;
    outcome.limits = {Limit("AA", 4, 80, 1), Limit("BB", 3, 60, 0),
                      Limit("FF", 0, -std::numeric_limits<double>::infinity(), 2)};
    // The entries are indexes into limits: 0 is AA and 2 is FF. In the expected file, FF's limit
    // of minus infinity prints as "0".
    outcome.studentLetters = {0, 2, 2};
    using enum StudentStatus;
    // The third student is left out below, yet the expected file still lists it with FF and counts
    // it among FF's two.
    outcome.studentStatus = {Kept, Kept, LeftOutBelow};
    outcome.finalFloored = {false, false, false};
    outcome.absentLetter = "DZ";
    outcome.absentCodeOfItsOwn = true;
    outcome.classAverage = 1.33;
    return outcome;
}

std::string WrittenFile(const RuleOutcome& outcome) {
    const testing::TempFolder temp;
    const std::string path = (temp.path / "SONUC.TXT").string();
    ResultFile file(path);
    WriteRuleResultFile(file, MakeScores({90, 55, 40}), "ders", outcome);
    file.Commit();
    return ReadFileBytes(path);
}

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

TEST(RuleResultFileTest, ShowsEveryScoreWithItsLetterAndEachLettersCount) {
    EXPECT_EQ(
        WrittenFile(ThreeStudents()),
        CrLfLines({"DELKAMO KURAL SETI SONUC DOSYASI", "KURAL SETI: ders (3 HARF)", "",
                   "   NO         NOT   HARF", "    1          90   AA", "    2          55   FF",
                   "    3          40   FF", "", " HARF   KISI   EN DUSUK NOT",
                   "   AA      1         80.000", "   BB      0         60.000",
                   "   FF      2              0", "", "SINIF ORTALAMASI=  1.33"}));
}

// The 55 is absent: it shows the code of its own, which is counted on a line of its own
// and in no letter's count.
TEST(RuleResultFileTest, ShowsTheAbsentCodeAndCountsItApart) {
    RuleOutcome outcome = ThreeStudents();
    // Marking the 55 absent makes it show the absent letter DZ. The counts are set by hand to
    // match: FF drops to 1, and DZ gets its own line with count 1 and "-" for its limit.
    outcome.studentStatus[1] = StudentStatus::Absent;
    outcome.absentCount = 1;
    outcome.limits[2].count = 1;

    EXPECT_EQ(WrittenFile(outcome),
              CrLfLines({"DELKAMO KURAL SETI SONUC DOSYASI", "KURAL SETI: ders (3 HARF)", "",
                         "   NO         NOT   HARF", "    1          90   AA",
                         "    2          55   DZ", "    3          40   FF", "",
                         " HARF   KISI   EN DUSUK NOT", "   AA      1         80.000",
                         "   BB      0         60.000", "   FF      1              0",
                         "   DZ      1              -", "", "SINIF ORTALAMASI=  1.33"}));
}

}  // namespace
}  // namespace delkamo
