#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/Exports.h"
#include "rules/RuleSet.h"
#include "run/RunGrading.h"

namespace delkamo {

// The settings of one job's run: its job file (empty: DELKAMO.TSK of the current
// folder) or its paths when they were read already, the cut of the command line, the
// rule set (none: the program's own method), and the refusal at start-up of exports
// that name the job's own files.
RunSettings SettingsFor(const CommandLine& commandLine, const ExportPlan& exports,
                        const std::optional<RuleSet>& rules, std::filesystem::path jobFile,
                        std::optional<JobPaths> job = {});

// What follows a written result file in every run: the number of scores the cut left
// out and, for a course, its components and who was left out or lettered down and
// why, told through tell, and the exports. Throws Failure for an export that cannot
// be written.
void AfterTheRun(const CommandLine& commandLine, const ExportPlan& exports,
                 const GradingState& state, const std::function<void(const std::string&)>& tell);

}  // namespace delkamo
