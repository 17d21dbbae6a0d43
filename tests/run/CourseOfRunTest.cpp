/*
 * Tests ReadCourseOfRun, which reads a class file of per-student component marks next to a score
 * file and checks it against that file. A course is read only when the class file exists. Absences
 * and a final under the rule set's floor force the lowest letter. RawMarksRead turns the course
 * back into a score list of raw marks, rounded as the rule set says. A null rule set keeps raw
 * marks unrounded and applies no floor. Each refusal throws Failure, and its message names the
 * class file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Failure.h"
#include "course/ClassFile.h"
#include "run/CourseOfRun.h"
#include "support/TestFolders.h"

namespace delkamo {
namespace {

using testing::TempFolder;

// Weights are percentages: a midterm of 80 and a final of 40 give 0.4 x 80 + 0.6 x 40 = 56.
const std::vector<MarkComponent> MidtermAndFinal = {{.name = "Vize", .weight = 40},
                                                    {.name = "Final", .weight = 60}};

// A rule set with only what a course needs: integer raw marks and a final floor of 50.
RuleSet CourseRules(RawRounding rounding = RawRounding::Integer) {
    RuleSet rules;
    rules.rawRounding = rounding;
    rules.finalComponent = "F\xC4\xB0NAL";  // FİNAL: the header matches in any case
    rules.finalFloor = RuleNumber{.fixed = 50, .setting = ""};
    // The cells give mzr in lower case, so absence codes are matched in any case.
    rules.absenceCodes = {"MZR"};
    return rules;
}

class CourseOfRunTest : public ::testing::Test {
protected:
    // A job folder whose score file holds scores and whose class file holds the cells.
    std::optional<CourseOfRun> Read(const std::vector<std::vector<std::string>>& cells,
                                    const std::string& scores, const RuleSet* rules) {
        ClassFile file{.components = MidtermAndFinal, .students = {}};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Student numbers are 101, 102 and so on by position; each row of cells follows the
            // component order.
            file.students.push_back({.number = "10" + std::to_string(i + 1), .cells = cells[i]});
        }
        folder.Write(ClassFileName, ClassFileText(file));
        // Every score file here ends with the 999 line after its scores.
        folder.Write("NOTLAR.TXT", scores + "999\r\n");
        score = ReadScoreList("NOTLAR.TXT", folder.path);
        const JobPaths paths{.scoreFilePath = "NOTLAR.TXT",
                             .resultFilePath = "SONUC.TXT",
                             .folder = folder.path,
                             .jobFilePath = (folder.path / "DELKAMO.TSK").string(),
                             .sourceSheet = ""};
        return ReadCourseOfRun(paths, score.scores, rules);
    }

    TempFolder folder;
    ScoreRead score;
};

TEST_F(CourseOfRunTest, AFolderWithoutAClassFileHasNoCourse) {
    folder.Write("NOTLAR.TXT", "50\r\n999\r\n");
    const ScoreRead read = ReadScoreList("NOTLAR.TXT", folder.path);
    const JobPaths paths{.scoreFilePath = "NOTLAR.TXT",
                         .resultFilePath = "SONUC.TXT",
                         .folder = folder.path,
                         .jobFilePath = (folder.path / "DELKAMO.TSK").string(),
                         .sourceSheet = ""};
    const RuleSet rules = CourseRules();
    // A folder with no class file gives an empty result, not a Failure.
    EXPECT_FALSE(ReadCourseOfRun(paths, read.scores, &rules));
}

TEST_F(CourseOfRunTest, AbsenteesAndFinalsUnderTheFloorAreLetteredDown) {
    const RuleSet rules = CourseRules();
    // 41.25 x 0.4 + 70 x 0.6 = 58.5, an integer 59; 80, 40: 56 but a final under 50;
    // an empty midterm, GR and the set's own code are absences; 60, 50: 54, the floor
    // is not under it.
    const auto course =
        Read({{"41,25", "70"}, {"80", "40"}, {"", "90"}, {"70", "gr"}, {"mzr", "60"}, {"60", "50"}},
             "58.5\r\n56\r\n0\r\n0\r\n0\r\n54\r\n", &rules);
    ASSERT_TRUE(course);
    // Index 1 is the Final column, found by the rule set's final name despite the different case.
    EXPECT_EQ(course->finalComponent, std::optional<std::size_t>(1));
    // The second student has a final of 40, under 50, and the next three are absent. The sixth has
    // a final of exactly 50, which is not under the floor.
    EXPECT_EQ(course->forcedLowest, (ForcedLowest{false, true, true, true, true, false}));
    std::vector<bool> absent;
    for (const StudentCourse& student : course->students) absent.push_back(student.absent);
    EXPECT_EQ(absent, (std::vector<bool>{false, false, true, true, true, false}));
    // The final mark is kept even when it forces the lowest letter.
    EXPECT_EQ(course->students[1].finalMark, std::optional<double>(40));

    const ScoreRead raw = RawMarksRead(*course);
    std::vector<double> marks;
    for (int i = 1; i <= raw.scores.N(); ++i) marks.push_back(raw.scores.X(i));
    // Absentees count as 0, and integer rounding turns 58.5 into 59.
    EXPECT_EQ(marks, (std::vector<double>{59, 56, 0, 0, 0, 54}));
    // 59 + 56 + 54 = 169; the zeros add nothing.
    EXPECT_EQ(raw.scoreSum, 169);
    EXPECT_EQ(raw.highestScore, 59);
}

TEST_F(CourseOfRunTest, TheProgramsOwnMethodKeepsTheRawMarksAndHasNoFloor) {
    const auto course = Read({{"41,25", "70"}, {"80", "40"}}, "58.5\r\n56\r\n", nullptr);
    ASSERT_TRUE(course);
    EXPECT_EQ(course->forcedLowest, (ForcedLowest{false, false}));
    // Without a rule set, 58.5 stays unrounded.
    EXPECT_EQ(RawMarksRead(*course).scores.X(1), 58.5);
}

TEST_F(CourseOfRunTest, RefusesAClassFileThatTheRunCannotTrust) {
    const RuleSet rules = CourseRules();
    RuleSet otherFinal = CourseRules();
    otherFinal.finalComponent = "BUTUNLEME";
    struct Case {
        std::vector<std::vector<std::string>> cells;
        std::string scores;
        const RuleSet* rules;
        std::string message;
    };
    // The cases are: one student against two scores; a raw 56 against 57; GR giving a raw 0 where
    // 0.6 x 60 = 36 is in the file; the letter O in 6O; MZR, which is not an absence code without
    // the set; and a final name missing from the headers.
    const std::vector<Case> cases = {
        {{{"50", "60"}},
         "56\r\n57\r\n",
         &rules,
         "BILESEN DOSYASINDA 1 OGRENCI VAR, NOT DOSYASINDA 2 NOT: "},
        {{{"50", "60"}},
         "57\r\n",
         &rules,
         "BILESEN DOSYASI NOT DOSYASIYLA UYUSMUYOR: HAM NOT 56, NOT DOSYASINDA 57"},
        {{{"GR", "60"}},
         "36\r\n",
         &rules,
         "BILESEN DOSYASI NOT DOSYASIYLA UYUSMUYOR: HAM NOT 0, NOT DOSYASINDA 36"},
        {{{"50", "6O"}},
         "0\r\n",
         &rules,
         "BILESEN DOSYASI HUCRESI NOT, BOS YA DA GIRMEDI KODU DEGIL \"6O\" (Final): "},
        {{{"MZR", "60"}},
         "0\r\n",
         nullptr,
         "BILESEN DOSYASI HUCRESI NOT, BOS YA DA GIRMEDI KODU DEGIL \"MZR\" (Vize): "},
        {{{"50", "60"}},
         "56\r\n",
         &otherFinal,
         "KURAL SETININ FINAL BILESENI \"BUTUNLEME\" BILESEN DOSYASINDA YOK"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.cells, c.scores, c.rules);
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const Failure& failure) {
            const std::string message = failure.what();
            // rfind with position 0 tests that the message starts with the expected text, since
            // the rest varies.
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
            EXPECT_NE(message.find(ClassFileName), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace delkamo
