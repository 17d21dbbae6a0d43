#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "grading/Tables.h"
#include "rules/ReadRuleSet.h"
#include "rules/RuleOutcome.h"
#include "rules/RuleSet.h"

namespace delkamo::testing {

// The shipped presets' folder of the source tree.
inline std::filesystem::path PresetFolder() {
    return DELKAMO_PRESET_FOLDER;
}

inline RuleSet Preset(const std::string& name) {
    return ReadRuleSet(PresetFolder() / (name + ".toml"));
}

// A class given as (score, how many students have it) groups, in that order.
inline ScoreList ClassOf(const std::vector<std::pair<double, int>>& groups) {
    ScoreList scores;
    for (const auto& [score, count] : groups) {
        for (int i = 0; i < count; ++i) scores.Append(score);
    }
    return scores;
}

// The letter of each group of a class made by ClassOf; a group whose students got
// different letters shows as "MIXED".
inline std::vector<std::string> GroupLetters(const RuleSet& rules, const RuleOutcome& outcome,
                                             const std::vector<std::pair<double, int>>& groups) {
    std::vector<std::string> letters;
    std::size_t student = 0;
    for (const auto& [score, count] : groups) {
        const int first = outcome.studentLetters.at(student);
        bool same = true;
        for (int i = 0; i < count; ++i)
            same = same && outcome.studentLetters.at(student++) == first;
        letters.push_back(same ? rules.letters.at(first).name : "MIXED");
    }
    return letters;
}

}  // namespace delkamo::testing
