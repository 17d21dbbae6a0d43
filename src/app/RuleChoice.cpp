/*
 * Finds the rule set that --rules names in the preset folders and applies the --rule-set settings.
 * For a grading run it also checks that the set fits what the run can show. It lists the presets
 * too, with any Failure told on stderr.
 */
#include "app/RuleChoice.h"

#include <unistd.h>

#include <iostream>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "grading/Tables.h"
#include "rules/RuleCatalogue.h"
#include "rules/RuleSettings.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

void RefuseWhatTheRunCannotShow(const RuleSet& rules, const CommandLine& commandLine) {
    // A set with BandCount letters passes. Any other count needs --accept and allows no chart
    // export.
    if (rules.LetterCount() == BandCount) return;
    const std::string set =
        "KURAL SETI " + rules.name + " " + std::to_string(rules.LetterCount()) + " HARFLIDIR; ";
    if (!commandLine.accept) {
        throw Failure(set + "PENCERELER VE --limits YALNIZ 8 HARFI GOSTERIR, --accept KULLANIN");
    }
    if (!commandLine.exports.chart.empty() || !commandLine.exports.chartInitial.empty()) {
        throw Failure(set + "GRAFIKLER YALNIZ 8 HARF ICIN CIZILIR");
    }
}

}  // namespace

std::vector<fs::path> PresetFolders() {
    const fs::path program = ProgramFolder();
    // Without a known program folder, no preset folder is offered.
    if (program.empty()) return {};
    // lexically_normal removes the "..", so /usr/bin gives /usr/share/delkamo/rules.
    return {program / "rules", (program / "../share/delkamo/rules").lexically_normal()};
}

std::optional<RuleSet> ReadNamedRuleSet(const CommandLine& commandLine) {
    if (commandLine.rules.empty()) return std::nullopt;
    std::optional<RuleSet> rules = ChooseRuleSet(commandLine.rules, PresetFolders());
    // Settings are overridden only when a set came back.
    if (rules) OverrideSettings(*rules, commandLine.ruleSettings);
    return rules;
}

std::optional<RuleSet> LoadRuleSet(const CommandLine& commandLine) {
    std::optional<RuleSet> rules = ReadNamedRuleSet(commandLine);
    if (rules) RefuseWhatTheRunCannotShow(*rules, commandLine);
    return rules;
}

int ListRuleSetsOnStdout() {
    try {
        for (const RuleSetEntry& entry : ListRuleSets(PresetFolders())) {
            TellOut(entry.name + "  " + entry.title +
                    (entry.effective.empty() ? "" : "  (" + entry.effective + ")"));
        }
        return ExitWritten;
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
}

}  // namespace delkamo
