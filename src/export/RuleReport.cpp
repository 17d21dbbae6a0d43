/*
 * Puts a run's rule report into words for the exports. RuleFacts gives labelled fact strings, and
 * RuleLimitRows gives one row of limit texts per letter; the CSV, summary and workbook writers all
 * read both. Signs and flags are taken as the outcome recorded them, and nothing here recomputes a
 * decision.
 */
#include "export/RuleReport.h"

#include <cmath>

#include "format/NumberText.h"

namespace delkamo {

namespace {

std::string Two(double value) {
    return DecimalText(value, 2);
}

// Only settings marked overridden are listed, each as name=value with its default in parentheses,
// joined by commas; when none is overridden, the text is YOK instead of empty.
std::string Settings(const RuleSet& rules) {
    std::string overridden;
    for (const RuleSetting& setting : rules.settings) {
        if (!setting.overridden) continue;
        if (!overridden.empty()) overridden += ", ";
        overridden += setting.name + "=" + ShortestText(setting.value) + " (VARSAYILAN " +
                      ShortestText(setting.defaultValue) + ")";
    }
    return overridden.empty() ? "YOK" : overridden;
}

// Each threshold of the absolute table against the class's figure.
std::string TableReasons(const RuleReport& report) {
    // A clause is added only when the rule set defines that threshold, and its sign follows the
    // outcome's flag, not a fresh comparison. With 12 scores kept and tooFewStudents set, the
    // clause reads N = 12 < and then the minimum. With no thresholds and a nonzero deviation, the
    // text is empty.
    const RuleSet& rules = report.rules;
    const RuleOutcome& o = report.outcome;
    std::vector<std::string> reasons;
    if (const auto& minimum = rules.absolute.minimumStudents) {
        const double least = rules.Value(*minimum);
        reasons.push_back("N = " + std::to_string(o.keptCount) +
                          (o.reasons.tooFewStudents ? " < " : " >= ") + ShortestText(least));
    }
    if (const auto& threshold = rules.absolute.meanAtLeast) {
        reasons.push_back("ORTALAMA " + Two(o.roundedMean) +
                          (o.reasons.meanAtLeast ? " >= " : " < ") + Two(rules.Value(*threshold)));
    }
    if (const auto& threshold = rules.absolute.deviationAtMost) {
        reasons.push_back("STANDART SAPMA " + Two(o.roundedDeviation) +
                          (o.reasons.deviationAtMost ? " <= " : " > ") +
                          Two(rules.Value(*threshold)));
    }
    if (o.reasons.zeroDeviation) reasons.push_back("STANDART SAPMA 0: T PUANI HESAPLANAMAZ");
    std::string text;
    for (const std::string& reason : reasons) text += (text.empty() ? "" : ", ") + reason;
    return text;
}

// When the cap was applied, shows the stated lower limit and the limit used in its place.
std::string CapText(const RuleOutcome& o) {
    if (!o.capApplied) return "HAYIR";
    return "EVET: ALT SINIR " + Two(o.statedLowerLimit) + " YERINE " + Two(o.lowerLimit);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> RuleFacts(const RuleReport& report) {
    const RuleSet& rules = report.rules;
    const RuleOutcome& o = report.outcome;
    const bool relative = o.table == RuleTable::Relative;
    // The order of this list is the order of the facts in every export that reads it.
    std::vector<std::pair<std::string, std::string>> facts{
        {"KURAL SETI", rules.name},
        {"ADI", rules.title},
        {"KAYNAK", rules.source},
        {"YURURLUK", rules.effective},
        {"DEGISTIRILEN AYARLAR", Settings(rules)},
        {"KULLANILAN TABLO", relative ? "BAGIL (T PUANI)" : "MUTLAK"},
        {"TABLONUN NEDENI", TableReasons(report)},
        {"HESABA KATILAN NOT SAYISI",
         std::to_string(o.keptCount) + " / " + std::to_string(o.studentCount)},
        {"ORTALAMA", Two(o.roundedMean) + " (" + DecimalText(o.mean, 6) + ")"},
        {"STANDART SAPMA (N ILE)",
         Two(o.roundedDeviation) + " (" + DecimalText(o.standardDeviation, 6) + ")"},
    };
    if (relative) {
        facts.emplace_back("SINIF DUZEYI", o.rowName);
        facts.emplace_back("T PUANI",
                           ShortestText(o.tOffset) + " + 10 x (NOT - ORTALAMA) / STANDART SAPMA");
    }
    // The multiplier is shown only for the absolute table, even when the outcome holds one for the
    // relative table.
    if (o.multiplier && !relative) {
        facts.emplace_back("NOT CARPANI", DecimalText(*o.multiplier, 4) + " (ORTALAMA " +
                                              std::to_string(o.multiplierMean) + ")");
    }
    facts.emplace_back("ALT SINIRIN ALTINDA HESAP DISI",
                       std::to_string(o.leftOutBelow) + " (ALT SINIR " + Two(o.lowerLimit) + ")");
    facts.emplace_back("UST SINIRIN USTUNDE HESAP DISI", std::to_string(o.leftOutAbove));
    facts.emplace_back("ORAN SINIRI UYGULANDI", CapText(o));
    facts.emplace_back("TABAN NEDENIYLE EN DUSUK HARF", std::to_string(o.flooredCount));
    if (report.limitsChanged) {
        facts.emplace_back("SINIRLAR",
                           "OGRETMEN ONERIYI DEGISTIRDI; HARFLER KABUL EDILEN SINIRLARDAN");
    }
    // The set's note always closes the list, even when it is empty.
    facts.emplace_back("NOT", rules.note);
    return facts;
}

std::vector<RuleLimitRow> RuleLimitRows(const RuleReport& report) {
    std::vector<RuleLimitRow> rows;
    for (const LetterLimit& limit : report.outcome.limits) {
        const auto optional = [](const std::optional<double>& value) {
            return value ? ShortestText(*value) : std::string("-");
        };
        std::string raw = "-";
        // An infinite raw limit, of either sign, marks the lowest letter. An excluded limit gets a
        // > prefix, since scores must lie strictly above it. With no raw limit, the cell is -.
        if (limit.rawLimit && std::isinf(*limit.rawLimit)) {
            raw = "EN DUSUK HARF";
        } else if (limit.rawLimit) {
            raw = (limit.rawLimitExcluded ? "> " : "") + DecimalText(*limit.rawLimit, 3);
        }
        rows.push_back({.letter = limit.letter,
                        .tLimit = optional(limit.tLimit),
                        .absoluteLimit = optional(limit.absoluteLimit),
                        .rawLimit = raw,
                        .count = limit.count});
    }
    return rows;
}

}  // namespace delkamo
