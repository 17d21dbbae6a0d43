/*
 * Gives a RuleNumber its value: a fixed number returns its own value, and a number tied to a
 * setting returns that setting's current value.
 */
#include "rules/RuleSet.h"

#include <algorithm>
#include <cassert>

namespace delkamo {

double RuleSet::Value(const RuleNumber& number) const {
    if (number.setting.empty()) return number.fixed;
    const auto setting = std::find_if(settings.begin(), settings.end(), [&](const RuleSetting& s) {
        return s.name == number.setting;
    });
    assert(setting != settings.end());
    return setting->value;
}

}  // namespace delkamo
