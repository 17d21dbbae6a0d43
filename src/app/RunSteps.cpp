/*
 * Builds one job's run settings from the command line, the export plan and the rule set. After a
 * grading run, it tells the cut count and an out-of-order note, tells the course facts, then
 * writes the exports from one shared set of tables.
 */
#include "app/RunSteps.h"

#include "export/CourseFacts.h"
#include "export/ExportTables.h"
#include "grading/Bands.h"

namespace delkamo {

RunSettings SettingsFor(const CommandLine& commandLine, const ExportPlan& exports,
                        const std::optional<RuleSet>& rules, std::filesystem::path jobFile,
                        std::optional<JobPaths> job) {
    // The settings keep a pointer into the caller's optional RuleSet and a lambda holding exports
    // by reference, so both must outlive the run.
    return {.jobFile = std::move(jobFile),
            .job = std::move(job),
            .excludeBelow = commandLine.excludeBelow,
            .rules = rules ? &*rules : nullptr,
            .checkJob = [&exports](const JobPaths& paths) { exports.RefuseTheJobsFiles(paths); }};
}

void AfterTheRun(const CommandLine& commandLine, const ExportPlan& exports,
                 const GradingState& state, const std::function<void(const std::string&)>& tell) {
    if (commandLine.excludeBelow) {
        tell("ORTALAMA VE STANDART SAPMA HESABINA " + commandLine.excludeBelowText + " ALTINDAKI " +
             std::to_string(state.leftOut) + " NOT KATILMADI");
    }
    if (state.HasEightBands() && !IsInOrder(state.table)) tell(OutOfOrderNote);
    // With neither a course nor any export, the tables are never built.
    if (!state.course && !exports.Any()) return;
    // Built once and used by both the course facts and the exports.
    const ExportTables tables = exports.TablesOf(state);
    if (state.course) {
        for (const auto& [label, value] : CourseFacts(tables)) {
            std::string line = label;
            tell(line.append(": ").append(value));
        }
    }
    exports.Write(tables);
}

}  // namespace delkamo
