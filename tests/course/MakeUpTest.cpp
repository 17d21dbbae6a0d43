/*
 * Checks how one student's make-up final is lettered against a record whose statistics and limits
 * stay frozen. LetterMakeUp takes the record, an optional rule set, the student, the final
 * component's index, the new cell and a file name for errors. It returns the new cells, the
 * weighted raw mark, a T score from the recorded mean and deviation, and a letter from the
 * recorded raw limits. Absence, the final floor and the excluded BB limit are covered too.
 * Separate tests cover the limit search, finding the final component, the history line and
 * rule-set equality.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Failure.h"
#include "course/CourseRecord.h"
#include "course/MakeUp.h"
#include "course/RecordStatistics.h"
#include "support/RecordStudents.h"

namespace delkamo {
namespace {

using testing::Student;

// The raw limit of FF, so that any finite mark, even a negative one, reaches at least FF.
constexpr double MinusInfinity = -std::numeric_limits<double>::infinity();

// A frozen relative grading: the kept raw marks 50, 50, 70 and 70 have the mean 60 and
// the standard deviation 10, so that T = 50 + (raw - 60) and each T limit is a raw
// limit 10 lower. BB takes a mark above 70, not at it.
CourseRecord FrozenRecord() {
    // The four kept marks 50, 50, 70 and 70 give the mean 60 and the population variance (4 * 100)
    // / 4 = 100, so the deviation is 10. Student 104's cells also give 70, from 0.4 * 55 + 0.6 *
    // 80. The two absent students are left out of the figures.
    CourseRecord record{
        .course = "MAT101",
        .resultFile = "SONUC.TXT",
        .ruleSetName = "deneme",
        .components = {{.name = "VIZE", .weight = 40}, {.name = "FINAL", .weight = 60}},
        .finalComponent = "FINAL",
        .finalFloor = 45,
        .rounding = "cents",
        .table = "relative",
        .limits =
            {{.letter = "AA", .points = 4, .tLimit = 70, .rawLimit = 80},
             {.letter = "BA", .points = 3.5, .tLimit = 65, .rawLimit = 75},
             {.letter = "BB", .points = 3, .tLimit = 60, .rawLimit = 70, .rawLimitExcluded = true},
             {.letter = "CB", .points = 2.5, .tLimit = 55, .rawLimit = 65},
             {.letter = "CC", .points = 2, .tLimit = 50, .rawLimit = 60},
             {.letter = "DC", .points = 1.5, .tLimit = 40, .rawLimit = 50},
             {.letter = "DD", .points = 1, .tLimit = 35, .rawLimit = 45},
             {.letter = "FF", .points = 0, .rawLimit = MinusInfinity}},
        .students = {Student("101", "", {"50", "50"}, 50, "kept", "DC"),
                     Student("102", "", {"50", "50"}, 50, "kept", "DC"),
                     Student("103", "", {"70", "70"}, 70, "kept", "CB"),
                     Student("104", "", {"55", "80"}, 70, "kept", "CB"),
                     Student("105", "", {"60", "GR"}, 0, "absent", "DZ"),
                     Student("106", "", {"GR", "70"}, 0, "absent", "DZ")}};
    // LetterMakeUp reads the mean and deviation from the record, so they must be set here. The
    // first test confirms they are 60 and 10.
    SetStatisticsOfMarks(record);
    return record;
}

// Only what lettering reads of a rule set: its T offset, its own absence code and its
// letter for an absent student.
RuleSet FrozenRules() {
    RuleSet rules;
    rules.relative.tOffset = 50;
    // The case "RuleSetsAbsenceCode" gives "mazeret" and is still lettered absent, so this code is
    // matched regardless of letter case.
    rules.absenceCodes = {"MAZERET"};
    rules.absentLetter = "DZ";
    return rules;
}

// Throws for an unknown number, so a mistyped case fails at once instead of lettering some other
// student.
const RecordStudent& Numbered(const CourseRecord& record, const std::string& number) {
    for (const RecordStudent& s : record.students) {
        if (s.number == number) return s;
    }
    throw std::logic_error("no student " + number);
}

TEST(MakeUpTest, TheFixtureHasTheFrozenStatistics) {
    const CourseRecord record = FrozenRecord();
    EXPECT_EQ(record.mean, 60);
    EXPECT_EQ(record.standardDeviation, 10);
}

// One make-up case. The cells are the student's cells after the final is replaced. The T score is
// empty whenever the student ends up absent.
struct MakeUpCase {
    const char* name;
    std::string number;
    std::string newFinal;
    std::vector<std::string> cells;
    bool absent;
    double rawMark;
    std::optional<double> tScore;
    bool finalFloored;
    std::string letter;
};

// At the floor, 0.4 * 70 + 0.6 * 45 = 55 keeps DC, so only a final strictly under 45 forces the
// lowest letter. An empty final and "GR" both count as absence. An absence in another component
// still gives DZ, whatever the final.
const std::vector<MakeUpCase> MakeUpCases{
    // 0.4 * 50 + 0.6 * 90 = 74, T = 50 + 10 (74 - 60) / 10 = 64: BB by the frozen limits.
    // Graded anew, the kept marks 74, 50, 70, 70 have the mean 66 and the SD
    // sqrt((64 + 256 + 16 + 16) / 4) = 9.38, so T = 50 + 10 * 8 / 9.38 = 58.5: CB.
    {"FrozenLimitsNotANewDistribution", "101", "90", {"50", "90"}, false, 74, 64, false, "BB"},
    // 0.4 * 70 + 0.6 * 60 = 64: CC, lower than the recorded CB; the make-up counts.
    {"LowerFinalReplacesHigher", "103", "60", {"70", "60"}, false, 64, 54, false, "CC"},
    // 0.4 * 70 + 0.6 * 44.5 = 54.7 is DC, but a final under 45 gives the lowest letter.
    {"FinalUnderTheFloor", "103", "44.5", {"70", "44.5"}, false, 54.7, 44.7, true, "FF"},
    {"FinalAtTheFloor", "103", "45", {"70", "45"}, false, 55, 45, false, "DC"},
    // Exactly at the excluded limit of BB: CB; 0.6 * 80.02 = 48.012 gives 70.01: BB.
    {"AtTheExcludedLimit", "103", "70", {"70", "70"}, false, 70, 60, false, "CB"},
    {"AboveTheExcludedLimit", "104", "80.02", {"55", "80.02"}, false, 70.01, 60.01, false, "BB"},
    // An absent student's make-up: 0.4 * 60 + 0.6 * 80 = 72.
    {"AbsentFromTheFinalTakesTheMakeUp", "105", "80", {"60", "80"}, false, 72, 62, false, "BB"},
    {"AbsenceCode", "101", "GR", {"50", "GR"}, true, 0, std::nullopt, false, "DZ"},
    {"RuleSetsAbsenceCode",
     "101",
     "mazeret",
     {"50", "mazeret"},
     true,
     0,
     std::nullopt,
     false,
     "DZ"},
    {"EmptyFinal", "101", "", {"50", ""}, true, 0, std::nullopt, false, "DZ"},
    // A final under the floor does not hide the absence from the other component.
    {"AbsentFromAnotherComponent", "106", "20", {"GR", "20"}, true, 0, std::nullopt, false, "DZ"},
};

class MakeUpLetterTest : public ::testing::TestWithParam<MakeUpCase> {};

TEST_P(MakeUpLetterTest, LettersAgainstTheFrozenRecord) {
    const CourseRecord record = FrozenRecord();
    const RuleSet rules = FrozenRules();
    const MakeUpCase& c = GetParam();
    // Index 1 is the FINAL component in FrozenRecord's list.
    const MakeUpLetter lettered =
        LetterMakeUp(record, &rules, Numbered(record, c.number), 1, c.newFinal, "KAYIT.TOML");
    EXPECT_EQ(lettered.cells, c.cells);
    EXPECT_EQ(lettered.absent, c.absent);
    // Compared within a few ulps, since the weighted sum of decimals such as 0.6 * 44.5 is not
    // exact in binary.
    EXPECT_DOUBLE_EQ(lettered.rawMark, c.rawMark);
    // ASSERT, because the lines below dereference the T score.
    ASSERT_EQ(lettered.tScore.has_value(), c.tScore.has_value());
    if (c.tScore) {
        EXPECT_NEAR(*lettered.tScore, *c.tScore, 1e-9);
    }
    EXPECT_EQ(lettered.finalFloored, c.finalFloored);
    EXPECT_EQ(lettered.letter, c.letter);
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeUpLetterTest, ::testing::ValuesIn(MakeUpCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MakeUpTest, ClassicHasNoTScoreAndTheLowestLetterForAbsence) {
    const CourseRecord record = FrozenRecord();
    // Without a rule set, lettering uses the raw limits alone: 74 is above BB's excluded 70 and
    // under BA's 75, so BB. An absence then gives the lowest letter, FF, instead of the rule set's
    // DZ.
    const MakeUpLetter made =
        LetterMakeUp(record, nullptr, Numbered(record, "101"), 1, "90", "KAYIT.TOML");
    EXPECT_EQ(made.letter, "BB");
    EXPECT_FALSE(made.tScore);
    const MakeUpLetter absent =
        LetterMakeUp(record, nullptr, Numbered(record, "101"), 1, "GR", "KAYIT.TOML");
    EXPECT_EQ(absent.letter, "FF");
    EXPECT_FALSE(absent.tScore);
}

TEST(MakeUpTest, NoTScoreWithoutDeviation) {
    CourseRecord record = FrozenRecord();
    // With a zero deviation, FrozenTScore gives no score instead of dividing by zero.
    record.standardDeviation = 0;
    EXPECT_EQ(FrozenTScore(record, 50, 70), std::nullopt);
}

TEST(MakeUpTest, ARecordedCellThatIsNoMarkIsRefused) {
    CourseRecord record = FrozenRecord();
    // "elli" is neither a number, an empty cell nor an absence code, so lettering fails and names
    // the file.
    record.students[0].cells[0] = "elli";
    const RuleSet rules = FrozenRules();
    try {
        LetterMakeUp(record, &rules, record.students[0], 1, "60", "KAYIT.TOML");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "NOT, BOS HUCRE YA DA GIRMEDI KODU OLMAYAN HUCRE \"elli\": KAYIT.TOML");
    }
}

TEST(MakeUpTest, LimitsFromTheTopWithoutLimitsNoMarkReaches) {
    std::vector<RecordLimit> limits = FrozenRecord().limits;
    // BA loses its raw limit and is skipped, so 79.99 falls to BB.
    limits[1].rawLimit.reset();  // no mark gets BA
    // 80 is AA because AA's limit includes it. 70 is CB because BB excludes 70, while 70.01 is BB.
    // 44.99 falls past DD's 45 to FF, and -5 still meets FF's -infinity.
    const std::vector<std::pair<double, std::string>> marks{
        {100, "AA"}, {80, "AA"}, {79.99, "BB"}, {70.01, "BB"}, {70, "CB"},
        {60, "CC"},  {45, "DD"}, {44.99, "FF"}, {-5, "FF"}};
    for (const auto& [mark, letter] : marks) {
        EXPECT_EQ(LetterByLimits(limits, mark), letter) << mark;
    }
}

TEST(MakeUpTest, TheFinalByItsFoldedNameOrTheOnlyComponent) {
    CourseRecord record = FrozenRecord();
    // "final" finds "FINAL", so the name is matched after folding. An unknown name throws, but a
    // record with a single component uses it, whatever its name.
    record.finalComponent = "final";
    EXPECT_EQ(FinalComponentIndex(record, "KAYIT.TOML"), 1u);
    record.finalComponent = "BUTUNLEME";
    EXPECT_THROW(FinalComponentIndex(record, "KAYIT.TOML"), Failure);
    record.components = {{.name = "SINAV", .weight = 100}};
    EXPECT_EQ(FinalComponentIndex(record, "KAYIT.TOML"), 0u);
}

TEST(MakeUpTest, TheHistoryTextNamesTheOldAndNewFinal) {
    const CourseRecord record = FrozenRecord();
    const RuleSet rules = FrozenRules();
    const RecordStudent& student = Numbered(record, "101");
    const MakeUpLetter made = LetterMakeUp(record, &rules, student, 1, "90", "KAYIT.TOML");
    // The student's number, the final's name, the old and new cells, the new raw mark, the new
    // letter and, in parentheses, the letter before. An empty new cell is written as BOS, and the
    // absence code takes the place of the raw mark.
    EXPECT_EQ(MakeUpHistoryText(record, student, 1, made),
              "101 FINAL 50 -> 90, HAM 74, BB (ONCEKI DC)");
    const MakeUpLetter absent = LetterMakeUp(record, &rules, student, 1, "", "KAYIT.TOML");
    EXPECT_EQ(MakeUpHistoryText(record, student, 1, absent),
              "101 FINAL 50 -> BOS, GIRMEDI, DZ (ONCEKI DC)");
}

TEST(MakeUpTest, ARuleSetIsTheSameByItsTextAndSettingValues) {
    // A copy is the same rule set, and two missing rule sets are the same. One missing rule set
    // differs from a present one. Changing one setting's value, or only appending a comment to the
    // text, makes the sets differ.
    RuleSet one;
    one.text = "name = \"deneme\"\n";
    one.settings = {{.name = "floor", .text = "", .value = 40}};
    RuleSet other = one;
    EXPECT_TRUE(IsSameRuleSet(one, other));
    EXPECT_TRUE(IsSameRuleSet(std::nullopt, std::nullopt));
    EXPECT_FALSE(IsSameRuleSet(one, std::nullopt));
    EXPECT_FALSE(IsSameRuleSet(std::nullopt, one));
    other.settings[0].value = 45;
    EXPECT_FALSE(IsSameRuleSet(one, other));
    other = one;
    other.text += "# edited\n";
    EXPECT_FALSE(IsSameRuleSet(one, other));
}

}  // namespace
}  // namespace delkamo
