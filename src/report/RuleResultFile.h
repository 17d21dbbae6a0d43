#pragma once

#include <string>

#include "grading/Tables.h"
#include "report/ResultFile.h"
#include "rules/RuleOutcome.h"

namespace delkamo {

// The result file of a rule set whose letters are not the eight bands AA .. F. Its
// first line, "DELKAMO KURAL SETI SONUC DOSYASI", sets it apart from the eight-band
// result file; then every score with its letter, each letter with its head count and
// lowest score, and the class average on the set's coefficients. Absent students show
// the absent letter; a code of its own gets a head-count line of its own after the letters.
void WriteRuleResultFile(ResultFile& file, const ScoreList& scores, const std::string& ruleSetName,
                         const RuleOutcome& outcome);

}  // namespace delkamo
