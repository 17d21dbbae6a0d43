// The rule-file reader on any bytes, and every rule set it accepts applied to a class.
//
// The whole input is the file, so that the presets in the seed corpus stay valid rule
// sets; the class (1..40 scores in quarter points over -5..105) is drawn from a hash
// of the input.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Failure.h"
#include "Require.h"
#include "rules/ApplyRuleSet.h"
#include "rules/ReadRuleSet.h"
#include "rules/RuleSettings.h"

namespace delkamo::fuzz {
namespace {

ScoreList ClassFrom(std::size_t seed) {
    ScoreList scores;
    const int n = 1 + static_cast<int>(seed % 40);
    for (int i = 0; i < n; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        scores.Append(static_cast<double>((seed >> 33) % 441) / 4 - 5);
    }
    return scores;
}

void CheckOutcome(const RuleSet& rules, const ScoreList& scores) {
    RuleOutcome outcome;
    try {
        outcome = ApplyRuleSet(rules, scores);
    } catch (const Failure&) {
        return;  // a relative table without a row for the class's mean
    }
    Require(outcome.studentLetters == LettersScoreByScore(rules, scores),
            "the letters through the limits are those of the rule score by score");
    int counted = 0;
    for (std::size_t j = 0; j < outcome.limits.size(); ++j) {
        counted += outcome.limits[j].count;
        if (j + 1 < outcome.limits.size() && outcome.limits[j].rawLimit) {
            const LetterLimit& higher = outcome.limits[j];
            const LetterLimit& lower = outcome.limits[j + 1];
            Require(lower.rawLimit && (*lower.rawLimit < *higher.rawLimit ||
                                       (*lower.rawLimit == *higher.rawLimit &&
                                        lower.rawLimitExcluded <= higher.rawLimitExcluded)),
                    "a lower letter's limit is never above a higher letter's");
        }
    }
    Require(counted == scores.N(), "every student has one letter");
    Require(outcome.leftOutBelow + outcome.leftOutAbove + outcome.keptCount == scores.N(),
            "every score is kept or left out");
    Require(outcome.classAverage >= 0 && outcome.classAverage <= 4,
            "the class average lies on the 4.0 scale");
}

}  // namespace
}  // namespace delkamo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo;
    using namespace delkamo::fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RuleSet rules;
    try {
        rules = ParseRuleSet(text, "fuzz.toml");
    } catch (const Failure&) {
        return 0;
    }
    const ScoreList scores = ClassFrom(std::hash<std::string>{}(text));
    CheckOutcome(rules, scores);
    std::vector<std::string> lowest;
    for (const RuleSetting& setting : rules.settings) {
        lowest.push_back(setting.name + "=" + std::to_string(setting.lowest));
    }
    try {
        OverrideSettings(rules, lowest);
    } catch (const Failure&) {
        return 0;  // a lowest value that std::to_string rounds out of the range
    }
    CheckOutcome(rules, scores);
    return 0;
}
