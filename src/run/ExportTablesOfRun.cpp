#include "run/ExportTablesOfRun.h"

#include "grading/Bands.h"

namespace delkamo {

ExportTables CollectExportTables(const GradingState& state, const std::vector<std::string>& numbers,
                                 const std::string& folder) {
    const int n = state.read.scores.N();
    const bool known = static_cast<int>(numbers.size()) == n;
    return {
        .folder = folder,
        .figures =
            DescribeScores(state.read, state.leftOut,
                           {.mean = state.mean, .standardDeviation = state.standardDeviation}),
        .proposed = SummariseBands(state.proposedFLimit, state.proposedAaLimit, state.proposedTable,
                                   state.initialCounts, state.initialClassAverage, n),
        .accepted = SummariseBands(
            state.fLimit, state.aaLimit, state.table, state.counts,
            ReportedClassAverage(state.initialClassAverage, state.workingClassAverage), n),
        .students = ListStudents(state.read.scores, state.letters,
                                 known ? numbers : std::vector<std::string>{}),
        .hasNumbers = known};
}

}  // namespace delkamo
