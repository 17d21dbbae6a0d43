#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "rules/RuleSet.h"

namespace delkamo {

// Reads and checks a rule-set file. Any fault of the file (a TOML syntax error, an
// unknown or missing key, a missing or repeated letter, limits out of order, class-level
// rows that overlap or leave a gap, a number out of its range or of the wrong type) is a
// Failure whose message names the file, the line and the key.
RuleSet ReadRuleSet(const std::filesystem::path& path);

// The same from the file's text; fileName is what messages call the file.
RuleSet ParseRuleSet(std::string_view text, const std::string& fileName);

}  // namespace delkamo
