#include "run/ExportTablesOfRun.h"

#include "grading/Bands.h"

namespace delkamo {

namespace {

std::optional<RuleReport> RuleReportOf(const GradingState& state) {
    if (!state.rules || !state.ruleOutcome) return std::nullopt;
    return RuleReport{.rules = *state.rules,
                      .outcome = *state.ruleOutcome,
                      .limitsChanged = state.HasEightBands() &&
                                       state.table.entries != state.proposedTable.entries};
}

// The accepted table's bands; when its limits overlap, with the letters the students
// got counted instead of the overlapping bands.
BandSummary AcceptedBands(const GradingState& state) {
    const int n = state.read.scores.N();
    if (IsInOrder(state.table)) {
        return SummariseBands(
            state.fLimit, state.aaLimit, state.table, state.counts,
            ReportedClassAverage(state.initialClassAverage, state.workingClassAverage), n);
    }
    const BandCounts got = CountLetters(state.letters, n);
    BandSummary bands =
        SummariseBands(state.fLimit, state.aaLimit, state.table, got, ClassAverage(got, n), n);
    bands.outOfOrder = true;
    return bands;
}

// The figures of the scores, with those behind the proposal: of the scores the cut or
// the rule set kept.
ScoreFigures FiguresOf(const GradingState& state) {
    ScoreFigures figures =
        DescribeScores(state.read, state.leftOut,
                       {.mean = state.mean, .standardDeviation = state.standardDeviation});
    figures.cut = state.excludeBelow;
    if (state.ruleOutcome) figures.keptCount = state.ruleOutcome->keptCount;
    return figures;
}

const char* LeftOutReason(StudentStatus status) {
    switch (status) {
        case StudentStatus::Kept:
            return "";
        case StudentStatus::Absent:
            return AbsentReason;
        case StudentStatus::LeftOutBelow:
            return BelowLimitReason;
        case StudentStatus::LeftOutAbove:
            return AboveLimitReason;
    }
    return "";
}

void AddFinalFloor(const GradingState& state, ExportTables& tables) {
    const CourseOfRun& course = *state.course;
    if (!state.rules || !state.rules->finalFloor || !course.finalComponent) return;
    tables.finalComponent = course.file.components[*course.finalComponent].name;
    tables.finalFloor = state.rules->Value(*state.rules->finalFloor);
}

// What a course adds: the components, each student's cells, who was absent, left out
// of the statistics or lettered down by the final's floor, and the absent letter.
void AddCourse(const GradingState& state, ExportTables& tables) {
    if (!state.course) return;
    const CourseOfRun& course = *state.course;
    tables.components = course.file.components;
    AddFinalFloor(state, tables);
    for (std::size_t i = 0; i < tables.students.size(); ++i) {
        StudentRow& row = tables.students[i];
        row.components = course.file.students[i].cells;
        row.absent = course.students[i].absent;
        row.finalFloored = course.forcedLowest[i] && !row.absent;
        if (state.ruleOutcome) {
            row.leftOut = LeftOutReason(state.ruleOutcome->studentStatus[i]);
            // The eight bands show F for an absent student, unless the set gives a code.
            const bool code = !state.HasEightBands() || state.ruleOutcome->absentCodeOfItsOwn;
            if (row.absent && code) row.letter = state.ruleOutcome->absentLetter;
        } else if (row.absent) {
            row.leftOut = AbsentReason;
        }
    }
}

}  // namespace

ExportTables CollectExportTables(const GradingState& state, const std::vector<std::string>& numbers,
                                 const std::string& folder) {
    const int n = state.read.scores.N();
    const bool known = static_cast<int>(numbers.size()) == n;
    const std::vector<std::string> studentNumbers = known ? numbers : std::vector<std::string>{};
    ExportTables tables;
    tables.folder = folder;
    tables.figures = FiguresOf(state);
    tables.hasNumbers = known;
    tables.rules = RuleReportOf(state);
    if (state.HasEightBands()) {
        tables.proposed =
            SummariseBands(state.proposedFLimit, state.proposedAaLimit, state.proposedTable,
                           state.initialCounts, state.initialClassAverage, n);
        tables.accepted = AcceptedBands(state);
        tables.students = ListStudents(state.read.scores, state.letters, studentNumbers);
    } else {
        tables.proposed = SummariseRuleLetters(*state.ruleOutcome, n);
        tables.accepted = tables.proposed;
        tables.students = ListStudents(state.read.scores, *state.ruleOutcome, studentNumbers);
    }
    AddCourse(state, tables);
    tables.jointWith = state.jointWith;
    return tables;
}

}  // namespace delkamo
