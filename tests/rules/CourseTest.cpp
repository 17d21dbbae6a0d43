// A rule set applied to a course: absent students and the final exam's floor, on small
// classes computed by hand. The absolute table is always used (at least 100 students
// are needed for the relative one), so each letter follows from the raw mark alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/ApplyRuleSet.h"
#include "rules/ReadRuleSet.h"

namespace delkamo {
namespace {

constexpr const char* CourseRules = R"(name = "ders"
title = "DERS"
source = "DERS YONERGESI"
effective = 2025-01-01
note = "DERS NOTU"
letters = [
    { letter = "AA", points = 4 },
    { letter = "BB", points = 3 },
    { letter = "CC", points = 2 },
    { letter = "FF", points = 0 },
]
top_for_maximum = true
final_component = "FINAL"
final_floor = 50
[statistics]
lower_limit = 30
upper_limit = 95
[absolute]
minimum_students = 100
limits = { AA = 80, BB = 60, CC = 40 }
[relative]
t_offset = 50
[[relative.rows]]
name = "TEK"
limits = { AA = 60, BB = 50, CC = 40 }
)";

// The course's rule set with lines added at the top level and to the statistics.
RuleSet CourseRuleSet(const std::string& topLines, const std::string& statisticsLines = "") {
    std::string text = CourseRules;
    text.insert(text.find("[absolute]"), statisticsLines);
    text.insert(text.find("[statistics]"), topLines);
    return ParseRuleSet(text, "ders.toml");
}

// One student: the raw mark and the course facts.
struct Student {
    double raw;
    StudentCourse facts;
};

constexpr StudentCourse AbsentFacts{.absent = true, .finalMark = {}};

StudentCourse Final(double mark) {
    return {.absent = false, .finalMark = mark};
}

RuleOutcome Apply(const RuleSet& rules, const std::vector<Student>& students) {
    ScoreList scores;
    std::vector<StudentCourse> course;
    for (const Student& student : students) {
        scores.Append(student.raw);
        course.push_back(student.facts);
    }
    return ApplyRuleSet(rules, scores, course);
}

std::vector<std::string> LetterTexts(const RuleOutcome& outcome) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < outcome.studentLetters.size(); ++i) {
        texts.push_back(StudentLetterText(outcome, i));
    }
    return texts;
}

std::vector<int> Counts(const RuleOutcome& outcome) {
    std::vector<int> counts;
    for (const LetterLimit& limit : outcome.limits) counts.push_back(limit.count);
    return counts;
}

// Five present students, 10 20 70 80 90, and five absent ones whose raw mark of 50 must
// count nowhere. Cap 20%: of the 5 present at most floor(1) may be left out below, but 10
// and 20 lie under 30, so the limit falls to 20 and only the 10 is left out: 20 70 80 90
// are kept, mean 65, SD sqrt(725) = 26.93. Counted with the absent, the cap would allow
// floor(2) and the limit would stay 30.
const std::vector<Student> AbsentClass{
    {50, AbsentFacts}, {10, {}},          {70, {}}, {50, AbsentFacts}, {20, {}},
    {80, {}},          {50, AbsentFacts}, {90, {}}, {50, AbsentFacts}, {50, AbsentFacts},
};

TEST(CourseTest, LeavesAbsentStudentsOutOfTheStatisticsAndTheCapsCount) {
    const RuleOutcome outcome = Apply(CourseRuleSet("", "cap_percent = 20\n"), AbsentClass);

    EXPECT_EQ(outcome.studentCount, 10);
    EXPECT_EQ(outcome.absentCount, 5);
    EXPECT_TRUE(outcome.capApplied);
    EXPECT_EQ(outcome.lowerLimit, 20);
    EXPECT_EQ(outcome.leftOutBelow, 1);
    EXPECT_EQ(outcome.leftOutAbove, 0);
    EXPECT_EQ(outcome.keptCount, 4);
    EXPECT_EQ(outcome.mean, 65);
    EXPECT_EQ(outcome.roundedDeviation, 26.93);
    using enum StudentStatus;
    EXPECT_EQ(outcome.studentStatus,
              (std::vector<StudentStatus>{Absent, LeftOutBelow, Kept, Absent, Kept, Kept, Absent,
                                          Kept, Absent, Absent}));
}

struct AbsentLetterCase {
    const char* name;
    const char* absentLetterLine;
    const char* shown;        // what absent students' letter shows
    std::vector<int> counts;  // AA BB CC FF
    double classAverage;
    bool codeOfItsOwn;
};

class AbsentLetterTest : public ::testing::TestWithParam<AbsentLetterCase> {};

TEST_P(AbsentLetterTest, LettersAbsentStudentsAndCountsThemInTheAverage) {
    const AbsentLetterCase& c = GetParam();
    const RuleOutcome outcome = Apply(CourseRuleSet(c.absentLetterLine), AbsentClass);

    const std::string a = c.shown;
    EXPECT_EQ(LetterTexts(outcome),
              (std::vector<std::string>{a, "FF", "BB", a, "FF", "AA", a, "AA", a, a}));
    EXPECT_EQ(Counts(outcome), c.counts);
    EXPECT_EQ(outcome.absentCount, 5);
    EXPECT_EQ(outcome.absentCodeOfItsOwn, c.codeOfItsOwn);
    EXPECT_EQ(outcome.classAverage, c.classAverage);
}

// Present: 10 and 20 get FF, 70 BB, 80 and 90 AA (no cap here: 10 and 20 are simply
// left out of the statistics). The class average is over all ten students.
INSTANTIATE_TEST_SUITE_P(
    Course, AbsentLetterTest,
    ::testing::Values(
        // (4 + 4 + 3) / 10 = 1.10
        AbsentLetterCase{"TheLowestByDefault", "", "FF", {2, 1, 0, 7}, 1.10, false},
        // (4 + 4 + 3 + 5 x 2) / 10 = 2.10
        AbsentLetterCase{
            "ALetterOfTheSet", "absent_letter = \"CC\"\n", "CC", {2, 1, 5, 2}, 2.10, false},
        // A code of its own is in no letter's count and weighs as FF: (4 + 4 + 3) / 10
        AbsentLetterCase{
            "ACodeOfItsOwn", "absent_letter = \"DZ\"\n", "DZ", {2, 1, 0, 2}, 1.10, true}),
    [](const auto& instance) { return instance.param.name; });

// Finals 30 and 40 under the floor 50 put the 100 (top by the maximum and above the
// upper limit 95) and the 90 down to FF; 49.99 is under it too, 50 is not. The 20 is an
// FF by its raw mark, so the final's floor does not count for it. The floored 90 and 85
// stay in the statistics: 90 85 70 50 kept, mean 295 / 4 = 73.75.
TEST(CourseTest, PutsAFinalUnderTheFloorDownAfterEveryOtherRule) {
    const std::vector<Student> students{
        {100, Final(30)}, {90, Final(40)}, {85, Final(49.99)},
        {70, Final(50)},  {50, Final(80)}, {20, Final(10)},
    };
    const RuleOutcome outcome = Apply(CourseRuleSet(""), students);

    EXPECT_EQ(LetterTexts(outcome), (std::vector<std::string>{"FF", "FF", "FF", "BB", "CC", "FF"}));
    EXPECT_EQ(outcome.finalFloored, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(outcome.finalFlooredCount, 3);
    EXPECT_EQ(Counts(outcome), (std::vector<int>{0, 1, 1, 4}));
    EXPECT_EQ(outcome.keptCount, 4);
    EXPECT_EQ(outcome.leftOutAbove, 1);
    EXPECT_EQ(outcome.leftOutBelow, 1);
    EXPECT_EQ(outcome.mean, 73.75);
    // (3 + 2) / 6 = 0.833..., truncated
    EXPECT_EQ(outcome.classAverage, 0.83);
    // The limits stay those of the raw mark.
    EXPECT_EQ(outcome.limits[0].rawLimit, 80);
    EXPECT_EQ(outcome.absentCount, 0);
}

// An absent student gets the absent letter even with a final under the floor, and is
// not counted as floored by it.
TEST(CourseTest, AbsenceComesBeforeTheFinalsFloor) {
    const std::vector<Student> students{
        {90, {.absent = true, .finalMark = 10.0}}, {60, Final(70)}, {80, Final(60)}};
    const RuleOutcome outcome = Apply(CourseRuleSet("absent_letter = \"GR\"\n"), students);

    EXPECT_EQ(LetterTexts(outcome), (std::vector<std::string>{"GR", "BB", "AA"}));
    EXPECT_EQ(outcome.finalFlooredCount, 0);
    EXPECT_EQ(outcome.keptCount, 2);
    EXPECT_EQ(outcome.mean, 70);
}

// The absent class split into sections of four and six: each keeps the class's
// statistics and limits and gets its own letters, head counts and class average.
TEST(CourseTest, ASectionOfAJointClassKeepsTheClassLimitsAndCountsItsOwnStudents) {
    const RuleSet rules = CourseRuleSet("absent_letter = \"DZ\"\n");
    const RuleOutcome whole = Apply(rules, AbsentClass);
    struct Case {
        int first;
        int count;
        std::vector<std::string> letters;
        std::vector<int> counts;
        int absentCount;
        double classAverage;
    };
    const Case cases[] = {
        // DZ FF BB DZ: (3) / 4 = 0.75
        {0, 4, {"DZ", "FF", "BB", "DZ"}, {0, 1, 0, 1}, 2, 0.75},
        // FF AA DZ AA DZ DZ: (4 + 4) / 6 = 1.33
        {4, 6, {"FF", "AA", "DZ", "AA", "DZ", "DZ"}, {2, 0, 0, 1}, 3, 1.33},
    };
    for (const Case& c : cases) {
        const RuleOutcome section = SectionOutcome(rules, whole, c.first, c.count);
        EXPECT_EQ(LetterTexts(section), c.letters);
        EXPECT_EQ(Counts(section), c.counts);
        EXPECT_EQ(section.absentCount, c.absentCount);
        EXPECT_EQ(section.classAverage, c.classAverage);
        EXPECT_EQ(section.mean, whole.mean);
        EXPECT_EQ(section.keptCount, whole.keptCount);
        EXPECT_EQ(section.limits[1].rawLimit, whole.limits[1].rawLimit);
    }
}

}  // namespace
}  // namespace delkamo
