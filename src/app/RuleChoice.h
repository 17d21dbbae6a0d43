#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "app/CommandLine.h"
#include "rules/RuleSet.h"

namespace delkamo {

// Where the shipped rule sets are: beside the program (in a build), then in the data
// folder of its installation (/usr/share/delkamo/rules for /usr/bin/delkamo).
std::vector<std::filesystem::path> PresetFolders();

// The rule set that --rules names, with the settings of --rule-set, whatever the run
// will use it for; none for the program's own method. Throws Failure as LoadRuleSet.
std::optional<RuleSet> ReadNamedRuleSet(const CommandLine& commandLine);

// The rule set that --rules names, with the settings of --rule-set; none for the
// program's own method. Throws Failure for a name or file that holds no rule set,
// a bad setting, or a set that the run cannot show: a set of other than eight
// letters needs --accept, and draws no charts.
std::optional<RuleSet> LoadRuleSet(const CommandLine& commandLine);

// "--rules list": one line per rule set on stdout, with its title and effective date.
int ListRuleSetsOnStdout();

}  // namespace delkamo
