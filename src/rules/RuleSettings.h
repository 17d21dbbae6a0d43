#pragma once

#include <string>
#include <vector>

#include "rules/RuleSet.h"

namespace delkamo {

// Sets the rule set's settings from NAME=VALUE texts, in order. An assignment that is
// not of that form, names no setting of the set, or gives a value that is not a number
// or lies outside the setting's range is a Failure, and no setting is changed.
void OverrideSettings(RuleSet& rules, const std::vector<std::string>& assignments);

}  // namespace delkamo
