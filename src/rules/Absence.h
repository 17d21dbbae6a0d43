#pragma once

#include <string_view>

#include "rules/RuleSet.h"

namespace delkamo {

// The cell texts that mark a student absent from an exam, whatever the rule set.
inline constexpr const char* DefaultAbsenceCodes[] = {
    "DZ", "GR", "G", "FG", "FX", "NA", "F1", "GIRMEDI", "G\xC4\xB0RMED\xC4\xB0"};

// True when the cell, blanks around it left out, is a default absence code or one of
// the rule set's (when there is one), in any case: Turkish or ASCII capitals.
bool IsAbsenceCode(std::string_view cell, const RuleSet* rules);

}  // namespace delkamo
