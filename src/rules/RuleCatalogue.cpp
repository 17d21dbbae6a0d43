/*
 * Finds the rule sets a run can use. ListRuleSets puts the built-in classic entry first, then
 * walks each folder's .toml files in sorted order and reads every preset in full, so a faulty file
 * fails the whole listing. ChooseRuleSet resolves a --rules argument to classic, a file path or a
 * preset. ReadPreset is the step both of them share. It also requires a preset's name to equal its
 * file's stem, so the name that is listed is the name that can be chosen.
 */
#include "rules/RuleCatalogue.h"

#include <algorithm>
#include <system_error>

#include "Failure.h"
#include "input/ShownText.h"
#include "rules/ReadRuleSet.h"

namespace delkamo {

namespace {

constexpr std::string_view Extension = ".toml";

bool IsRuleFile(const std::filesystem::directory_entry& entry) {
    // With the error_code overload, an entry whose type cannot be read does not throw; it simply
    // counts as no rule file.
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == Extension;
}

// The rule files of a folder, by name.
std::vector<std::filesystem::path> RuleFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error_code, a folder that does not exist or cannot be opened gives an empty loop
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsRuleFile(entry)) files.push_back(entry.path());
    }
    // Sorting makes the order of the listing independent of the order the directory gives.
    std::sort(files.begin(), files.end());
    return files;
}

// A preset: a rule file in a folder, whose name is that of its file.
RuleSet ReadPreset(const std::filesystem::path& file) {
    RuleSet rules = ReadRuleSet(file);
    if (rules.name != file.stem().string()) {
        throw Failure("KURAL SETININ ADI DOSYASININ ADIYLA AYNI OLMALI: " +
                      Printable(file.string()) + " ICINDE name = " + Printable(rules.name));
    }
    return rules;
}

}  // namespace

std::vector<RuleSetEntry> ListRuleSets(const std::vector<std::filesystem::path>& folders) {
    std::vector<RuleSetEntry> entries{
        RuleSetEntry{.name = std::string(ClassicRuleSetName),
                     .title = "ORTALAMANIN BIR STANDART SAPMA ALTI VE USTU ARASINDA ESIT ADIMLAR",
                     .effective = "",
                     .path = {}}};
    for (const auto& folder : folders) {
        for (const auto& file : RuleFilesIn(folder)) {
            const std::string name = file.stem().string();
            // A name that is already listed, as classic or from an earlier folder, wins. The later
            // file is skipped without being read.
            const bool listed = std::any_of(entries.begin(), entries.end(),
                                            [&](const RuleSetEntry& e) { return e.name == name; });
            if (listed) continue;
            const RuleSet rules = ReadPreset(file);
            entries.push_back(RuleSetEntry{
                .name = name, .title = rules.title, .effective = rules.effective, .path = file});
        }
    }
    return entries;
}

std::optional<RuleSet> ChooseRuleSet(std::string_view argument,
                                     const std::vector<std::filesystem::path>& folders) {
    if (argument == ClassicRuleSetName) return std::nullopt;
    // For example, "rules/x" or "x.toml" counts as a path. A path goes through ReadRuleSet rather
    // than ReadPreset, so its name need not match its file's name.
    const bool isPath =
        argument.find('/') != std::string_view::npos || argument.ends_with(Extension);
    if (isPath) return ReadRuleSet(std::filesystem::path(argument));
    for (const auto& folder : folders) {
        const std::filesystem::path file =
            folder / (std::string(argument) + std::string(Extension));
        std::error_code error;
        // The first folder holding NAME.toml wins, which is the same hiding order that
        // ListRuleSets uses.
        if (std::filesystem::is_regular_file(file, error)) return ReadPreset(file);
    }
    throw Failure("KURAL SETI BULUNAMADI: " + Printable(argument));
}

}  // namespace delkamo
