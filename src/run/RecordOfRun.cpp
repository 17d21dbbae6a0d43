/*
 * Assembles the course record kept beside the result file: the rule set, the components, the
 * letters' limits, each student's mark, status and letter, the statistics, and a history entry for
 * this run. PlanCourseRecord decides at start-up whether a record is kept and reads any earlier
 * one. StudentIdsOf gathers the numbers and names. RecordOfRun fills a fresh record through the
 * helpers in a fixed order and then joins it to the earlier record's history. The eight-band and
 * rule-letter runs differ mainly in where the limits and class average come from.
 */
#include "run/RecordOfRun.h"

#include <filesystem>
#include <limits>

#include "course/RecordReader.h"
#include "course/RecordStamp.h"
#include "course/RecordStatistics.h"
#include "grading/Bands.h"
#include "input/NamesFile.h"
#include "input/NumbersFile.h"
#include "run/RunGrading.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// F's raw limit is stored as minus this value, so the lowest band has no lower bound.
constexpr double Unreached = std::numeric_limits<double>::infinity();

const char* RoundingName(RawRounding rounding) {
    switch (rounding) {
        case RawRounding::None:
            return "none";
        case RawRounding::Cents:
            return "cents";
        case RawRounding::Integer:
            return "integer";
    }
    // Reached only by a value outside the three named roundings.
    return "none";
}

// Without a rule set the record names the classic method and no rounding. Otherwise it copies the
// set's name, effective value, text and every setting with its overridden flag, and resolves the
// final floor to its value.
void AddRuleSet(const GradingState& s, CourseRecord& record) {
    if (!s.rules) {
        record.ruleSetName = "classic";
        record.rounding = RoundingName(RawRounding::None);
        return;
    }
    const RuleSet& rules = *s.rules;
    record.ruleSetName = rules.name;
    record.ruleSetEffective = rules.effective;
    record.ruleSetText = rules.text;
    for (const RuleSetting& setting : rules.settings) {
        record.settings.push_back(
            {.name = setting.name, .value = setting.value, .overridden = setting.overridden});
    }
    record.rounding = RoundingName(rules.rawRounding);
    if (rules.finalFloor) record.finalFloor = rules.Value(*rules.finalFloor);
}

void AddCourse(const GradingState& s, CourseRecord& record) {
    if (!s.course) return;
    record.components = s.course->file.components;
    if (s.course->finalComponent) {
        // The final component is recorded by its header, not by its index.
        record.finalComponent = s.course->file.components[*s.course->finalComponent].name;
    }
}

// The letters of the eight bands from the top: the rule set's names, or AA .. F.
std::string BandLetter(const GradingState& s, int band) {
    // Rule-set letters are indexed from 0, so band 1 reads letters[0]. Leading spaces of the
    // table's letter are cut off.
    if (s.rules) return s.rules->letters[band - 1].name;
    const std::string_view letter = TheLetterTable.L(band);
    return std::string(letter.substr(letter.find_first_not_of(' ')));
}

// The eight bands' limits of a table, top first; F's is -infinity.
std::vector<RecordLimit> BandLimits(const GradingState& s, const BoundaryTable& table) {
    // T-limits belong only to the proposed table. A table whose entries equal the proposal, even
    // after changes that land back on it, counts as proposed.
    const bool asProposed = table.entries == s.proposedTable.entries;
    std::vector<RecordLimit> limits;
    for (int band = 1; band <= BandCount; ++band) {
        RecordLimit limit{.letter = BandLetter(s, band),
                          .points = s.rules ? s.rules->letters[band - 1].points : BandPoints(band),
                          .rawLimit = band == BandCount ? -Unreached : table.B(9 - band)};
        if (asProposed && s.ruleOutcome) limit.tLimit = s.ruleOutcome->limits[band - 1].tLimit;
        limits.push_back(limit);
    }
    return limits;
}

// The rule outcome's limits are copied as they are, including whether each raw limit is excluded.
std::vector<RecordLimit> RuleLimits(const RuleOutcome& outcome) {
    std::vector<RecordLimit> limits;
    for (const LetterLimit& letter : outcome.limits) {
        limits.push_back({.letter = letter.letter,
                          .points = letter.points,
                          .tLimit = letter.tLimit,
                          .rawLimit = letter.rawLimit,
                          .rawLimitExcluded = letter.rawLimitExcluded});
    }
    return limits;
}

// The lower raw limits of every letter but the lowest, top first; a letter no mark
// gets has the largest double.
std::vector<double> RawLimits(const std::vector<RecordLimit>& limits) {
    std::vector<double> raw;
    // The last, lowest letter is left out. For example, eight limits give seven values.
    for (std::size_t i = 0; i + 1 < limits.size(); ++i) {
        // A letter with no raw limit, so one that no mark reaches, gets the largest double.
        raw.push_back(limits[i].rawLimit.value_or(std::numeric_limits<double>::max()));
    }
    return raw;
}

// A rule outcome's status takes precedence. Without one, absence comes next, then the cut. A score
// equal to the cut is kept, since only strictly lower scores are "below".
const char* StatusName(const GradingState& s, int i) {
    if (s.ruleOutcome) {
        switch (s.ruleOutcome->studentStatus[static_cast<std::size_t>(i)]) {
            case StudentStatus::Kept:
                return "kept";
            case StudentStatus::Absent:
                return "absent";
            case StudentStatus::LeftOutBelow:
                return "below";
            case StudentStatus::LeftOutAbove:
                return "above";
        }
    }
    if (s.course && s.course->students[static_cast<std::size_t>(i)].absent) return "absent";
    if (s.excludeBelow && s.read.scores.X(i + 1) < *s.excludeBelow) return "below";
    return "kept";
}

std::string LetterOf(const GradingState& s, int i) {
    const auto index = static_cast<std::size_t>(i);
    const bool absent = s.course && s.course->students[index].absent;
    // Absent students and runs without eight bands take the rule outcome's own letter text.
    if (s.ruleOutcome && (absent || !s.HasEightBands()))
        return StudentLetterText(*s.ruleOutcome, index);
    const std::string_view letter = s.letters.G(i + 1);
    // The table's letter is matched to its band and written with the band's name, which is the
    // rule set's letter when there is one. A letter matching no band is written as stored.
    if (letter == TheLetterTable.L(BandCount)) return BandLetter(s, BandCount);
    for (int band = 1; band < BandCount; ++band) {
        if (letter == TheLetterTable.L(band)) return BandLetter(s, band);
    }
    return std::string(letter);
}

void AddStudents(const GradingState& s, const StudentIds& ids, CourseRecord& record) {
    for (int i = 0; i < s.read.scores.N(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        RecordStudent student{.rawMark = s.read.scores.X(i + 1),
                              .status = StatusName(s, i),
                              .letter = LetterOf(s, i)};
        if (s.course) {
            student.cells = s.course->file.students[index].cells;
            // Absent students are not marked floored, since their absence already forced the
            // lowest letter.
            student.finalFloored =
                s.course->forcedLowest[index] && !s.course->students[index].absent;
        }
        // Numbers and names are filled only where the lists reach. Shorter or empty lists leave
        // the later students without them.
        if (index < ids.numbers.size()) student.number = ids.numbers[index];
        if (index < ids.names.size()) student.name = ids.names[index];
        record.students.push_back(student);
    }
}

void AddTable(const GradingState& s, CourseRecord& record) {
    if (!s.ruleOutcome) {
        record.table = "classic";
        return;
    }
    record.table = s.ruleOutcome->table == RuleTable::Relative ? "relative" : "absolute";
    record.row = s.ruleOutcome->rowName;
    record.lowerLimit = s.ruleOutcome->lowerLimit;
    record.capApplied = s.ruleOutcome->capApplied;
}

// For eight bands, the offered limits are those of the proposed table. Otherwise they equal the
// accepted ones, because rule letters are not changed in the dialogue. Joint sections give a note
// such as "ORTAK DEGERLENDIRME: a, b".
RecordEntry RunEntry(const GradingState& s, const std::vector<RecordLimit>& accepted) {
    const EntryStamp stamp = CurrentStamp();
    const std::vector<RecordLimit> offered =
        s.HasEightBands() ? BandLimits(s, s.proposedTable) : accepted;
    std::string note;
    for (const std::string& folder : s.jointWith) {
        note += (note.empty() ? "ORTAK DEGERLENDIRME: " : ", ") + folder;
    }
    return {.kind = "run",
            .date = stamp.date,
            .user = stamp.user,
            .offered = RawLimits(offered),
            .entered = s.enteredLimits,
            .accepted = RawLimits(accepted),
            .note = note};
}

}  // namespace

std::string CourseRecordPath(const JobPaths& paths) {
    // The result path is resolved in the job folder, and the stem keeps the name without its
    // extension.
    const fs::path result = InFolder(paths.folder, paths.resultFilePath);
    return (result.parent_path() / (result.stem().string() + ".KAYIT.toml")).string();
}

std::optional<RecordPlace> PlanCourseRecord(const JobPaths& paths, bool withRules,
                                            bool withClassFile) {
    // No record is kept when the run has neither a rule set nor a class file.
    if (!withRules && !withClassFile) return std::nullopt;
    const std::string path = CourseRecordPath(paths);
    RecordPlace place{.target = FileTarget(path, path, "DERS KAYDI"), .earlier = {}};
    std::error_code ignored;
    // symlink_status makes a dangling link count as an earlier record to read. A failed status
    // query counts as no earlier record.
    if (fs::exists(fs::symlink_status(path, ignored))) place.earlier = ReadCourseRecord(path);
    return place;
}

// Names always come from the names file. Numbers come from the class file when the run has a
// course, otherwise from the numbers file.
StudentIds StudentIdsOf(const GradingState& state) {
    const int n = state.read.scores.N();
    StudentIds ids{.numbers = {}, .names = ReadStudentNames(state.paths.folder, n)};
    if (!state.course) {
        ids.numbers = ReadStudentNumbers(state.paths.folder, n);
        return ids;
    }
    // The class file's numbers stand in for the numbers file's.
    for (const ClassFileStudent& student : state.course->file.students) {
        ids.numbers.push_back(student.number);
    }
    return ids;
}

CourseRecord RecordOfRun(const GradingState& state, const std::optional<CourseRecord>& earlier,
                         const StudentIds& ids) {
    CourseRecord record;
    record.course = state.paths.folder.string();
    record.resultFile = state.paths.resultFilePath;
    record.jointWith = state.jointWith;
    AddRuleSet(state, record);
    AddCourse(state, record);
    AddTable(state, record);
    record.limits =
        state.HasEightBands() ? BandLimits(state, state.table) : RuleLimits(*state.ruleOutcome);
    AddStudents(state, ids, record);
    // This is called once the students are in the record it receives.
    SetStatisticsOfMarks(record);
    record.classAverage = state.HasEightBands() ? ReportedClassAverage(state.initialClassAverage,
                                                                       state.workingClassAverage)
                                                : state.ruleOutcome->classAverage;
    record.history.push_back(RunEntry(state, record.limits));
    // This run's entry is pushed first, and the earlier record's history is then joined to it.
    return earlier ? WithHistoryOf(record, *earlier) : record;
}

}  // namespace delkamo
