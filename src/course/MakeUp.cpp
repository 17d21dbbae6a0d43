/*
 * Letters a make-up exam against a course record's frozen statistics and limits. RecordRuleSet
 * rebuilds the rule set the record was graded with, and FinalComponentIndex finds the final exam's
 * column. LetterMakeUp puts the new final cell in that column and recomputes the weighted raw mark
 * with the record's rounding. It then reads the letter off the recorded limits, and
 * MakeUpHistoryText formats the history line. IsSameRuleSet compares two rule sets by text and
 * setting values.
 */
#include "course/MakeUp.h"

#include <algorithm>

#include "Failure.h"
#include "format/NumberText.h"
#include "input/ShownText.h"
#include "input/TurkishCase.h"
#include "rules/Absence.h"
#include "rules/ReadRuleSet.h"
#include "rules/RuleSettings.h"

namespace delkamo {

namespace {

constexpr const char* ClassicName = "classic";

// Any other name, "none" included, gives no rounding.
RawRounding RoundingNamed(const std::string& name) {
    if (name == "cents") return RawRounding::Cents;
    if (name == "integer") return RawRounding::Integer;
    return RawRounding::None;
}

// With four iterators, sets of different lengths compare unequal; the settings must also be in the
// same order.
bool SameSettingValues(const RuleSet& one, const RuleSet& other) {
    return std::equal(one.settings.begin(), one.settings.end(), other.settings.begin(),
                      other.settings.end(), [](const RuleSetting& a, const RuleSetting& b) {
                          return a.name == b.name && a.value == b.value;
                      });
}

std::string LowestLetter(const CourseRecord& record) {
    // Limits run from the top letter down, so the last one is the lowest; with no limits the
    // letter is empty.
    return record.limits.empty() ? std::string() : record.limits.back().letter;
}

std::string AbsentLetter(const CourseRecord& record, const RuleSet* rules) {
    // The rule set's own absent letter wins; otherwise the lowest letter.
    return rules && !rules->absentLetter.empty() ? rules->absentLetter : LowestLetter(record);
}

// A cell as the history shows it: an empty one as BOS.
std::string HistoryCell(const std::string& cell) {
    return cell.empty() ? "BOS" : cell;
}

}  // namespace

std::optional<RuleSet> RecordRuleSet(const CourseRecord& record, const std::string& shownName) {
    // A classic record has no rule set to rebuild.
    if (record.ruleSetName == ClassicName) return std::nullopt;
    RuleSet rules = ParseRuleSet(record.ruleSetText, shownName);
    std::vector<std::string> assignments;
    for (const RecordSetting& s : record.settings) {
        // Only overridden settings are reapplied, as text such as x=2.5; the others keep the
        // values in the parsed text.
        if (s.overridden) assignments.push_back(s.name + "=" + ShortestText(s.value));
    }
    OverrideSettings(rules, assignments);
    return rules;
}

bool IsSameRuleSet(const std::optional<RuleSet>& one, const std::optional<RuleSet>& other) {
    // Two absent rule sets are the same; one absent and one present are not.
    if (!one || !other) return !one && !other;
    return one->text == other->text && SameSettingValues(*one, *other);
}

std::size_t FinalComponentIndex(const CourseRecord& record, const std::string& shownName) {
    // With one component, that component is the final whatever its name.
    if (record.components.size() == 1) return 0;
    const std::string wanted = TurkishFolded(record.finalComponent);
    for (std::size_t i = 0; i < record.components.size(); ++i) {
        // An empty wanted name never matches, so a record with several components and no final
        // name fails.
        if (!wanted.empty() && TurkishFolded(record.components[i].name) == wanted) return i;
    }
    throw Failure("DERS KAYDINDA FINAL BILESENI YOK: " + shownName);
}

std::string LetterByLimits(const std::vector<RecordLimit>& limits, double rawMark) {
    // The first limit reached from the top wins; e.g. AA at 90 and BA at 80 with raw 85 give BA.
    // Limits no mark gets are skipped.
    for (const RecordLimit& limit : limits) {
        if (!limit.rawLimit) continue;
        const bool reached =
            limit.rawLimitExcluded ? rawMark > *limit.rawLimit : rawMark >= *limit.rawLimit;
        if (reached) return limit.letter;
    }
    return limits.empty() ? std::string() : limits.back().letter;
}

std::optional<double> FrozenTScore(const CourseRecord& record, double tOffset, double rawMark) {
    // With zero deviation there is no T score, which also avoids dividing by zero.
    if (record.standardDeviation == 0) return std::nullopt;
    // e.g. offset 50, mean 60, deviation 10, raw 75: 50 + 10 * 15 / 10 = 65.
    return tOffset + 10 * (rawMark - record.mean) / record.standardDeviation;
}

MakeUpLetter LetterMakeUp(const CourseRecord& record, const RuleSet* rules,
                          const RecordStudent& student, std::size_t finalIndex,
                          const std::string& newFinal, const std::string& shownName) {
    // Guards the indexing below against a student whose cells do not match the components.
    if (student.cells.size() != record.components.size() || finalIndex >= student.cells.size()) {
        throw Failure("DERS KAYDINDA BILESEN SAYISI TUTMAYAN OGRENCI " + Quoted(student.number) +
                      ": " + shownName);
    }
    MakeUpLetter lettered{.cells = student.cells};
    lettered.cells[finalIndex] = newFinal;
    std::vector<double> marks;
    for (const std::string& cell : lettered.cells) {
        // Every cell is checked again, not only the new final.
        const ComponentCell read = ReadComponentCell(cell, rules);
        if (read.kind == CellKind::Unreadable) {
            throw Failure("NOT, BOS HUCRE YA DA GIRMEDI KODU OLMAYAN HUCRE " + Quoted(cell) + ": " +
                          shownName);
        }
        // One absent cell makes the whole student absent, but the loop still checks the remaining
        // cells.
        lettered.absent = lettered.absent || read.kind == CellKind::Absent;
        marks.push_back(read.mark);
    }
    // An absent student gets no raw mark or T score; rawMark keeps its default.
    if (lettered.absent) {
        lettered.letter = AbsentLetter(record, rules);
        return lettered;
    }
    lettered.rawMark = WeightedRawMark(record.components, marks, RoundingNamed(record.rounding));
    if (rules) lettered.tScore = FrozenTScore(record, rules->relative.tOffset, lettered.rawMark);
    // The floor compares the final cell's own mark, not the weighted mark, and overrides the
    // limits.
    lettered.finalFloored = record.finalFloor && marks[finalIndex] < *record.finalFloor;
    lettered.letter = lettered.finalFloored ? LowestLetter(record)
                                            : LetterByLimits(record.limits, lettered.rawMark);
    return lettered;
}

std::string MakeUpHistoryText(const CourseRecord& record, const RecordStudent& student,
                              std::size_t finalIndex, const MakeUpLetter& lettered) {
    // e.g. "123 Final 40 -> 65, HAM 72.5, BB (ONCEKI CC)".
    return student.number + " " + record.components[finalIndex].name + " " +
           HistoryCell(student.cells[finalIndex]) + " -> " +
           HistoryCell(lettered.cells[finalIndex]) + ", " +
           (lettered.absent ? std::string("GIRMEDI") : "HAM " + ShortestText(lettered.rawMark)) +
           ", " + lettered.letter + " (ONCEKI " + student.letter + ")";
}

}  // namespace delkamo
