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
    return tables;
}

}  // namespace delkamo
