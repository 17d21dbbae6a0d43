#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/RuleSet.h"

namespace delkamo {

// The name of the program's own method (limits one standard deviation below and above
// the mean, equal steps between them), which is not a rule-set file.
inline constexpr std::string_view ClassicRuleSetName = "classic";

struct RuleSetEntry {
    std::string name;
    std::string title;
    std::string effective;       // empty for classic
    std::filesystem::path path;  // empty for classic
};

// classic, then the rule sets of the NAME.toml files of the folders, each name once:
// a folder earlier in the list hides a preset of the same name in a later one. A folder
// that does not exist is skipped; a file in one that cannot be read is a Failure.
std::vector<RuleSetEntry> ListRuleSets(const std::vector<std::filesystem::path>& folders);

// The rule set an argument of --rules names: nothing for classic; a path to a file
// (an argument with a "/" or ending in .toml) is read as it is; any other argument is
// a preset's name, looked up in the folders in order. A name found nowhere is a Failure.
std::optional<RuleSet> ChooseRuleSet(std::string_view argument,
                                     const std::vector<std::filesystem::path>& folders);

}  // namespace delkamo
