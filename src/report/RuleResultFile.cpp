/*
 * Writes the result file of a rule set in three blocks separated by empty lines. The first gives a
 * header with the set's name and letter count, the second one row per student with number, score
 * and letter, and the third one row per letter with its head count and lowest score. The class
 * average comes last. Columns line up because RightAligned and FormatInteger pad to fixed widths.
 */
#include "report/RuleResultFile.h"

#include <cmath>
#include <string>

#include "format/NumberFormat.h"
#include "format/NumberText.h"

namespace delkamo {

namespace {

// A text right-aligned in a field of width characters.
std::string RightAligned(const std::string& text, std::size_t width) {
    // A text as wide as the field or wider comes back whole, never cut: at width 5, "ABCDEFG"
    // stays 7 characters.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string LowestScoreText(const LetterLimit& limit) {
    if (!limit.rawLimit) return "-";
    // Minus infinity marks the lowest letter, which every score reaches, and is shown as 0. A
    // missing limit, for a letter no score gets, shows "-". An excluded limit gets ">", because
    // the letter needs a score above that number.
    if (*limit.rawLimit < 0 && std::isinf(*limit.rawLimit)) return "0";
    return (limit.rawLimitExcluded ? ">" : "") + DecimalText(*limit.rawLimit, 3);
}

}  // namespace

void WriteRuleResultFile(ResultFile& file, const ScoreList& scores, const std::string& ruleSetName,
                         const RuleOutcome& outcome) {
    file.WriteLine("DELKAMO KURAL SETI SONUC DOSYASI");
    file.WriteLine("KURAL SETI: " + ruleSetName + " (" + std::to_string(outcome.limits.size()) +
                   " HARF)");
    file.WriteLine("");
    file.WriteLine("   NO         NOT   HARF");
    for (int i = 1; i <= scores.N(); ++i) {
        const std::string& letter = StudentLetterText(outcome, static_cast<std::size_t>(i - 1));
        file.WriteLine("  " + FormatInteger(i, 3) + RightAligned(ShortestText(scores.X(i)), 12) +
                       "   " + letter);
    }
    file.WriteLine("");
    file.WriteLine(" HARF   KISI   EN DUSUK NOT");
    for (const LetterLimit& limit : outcome.limits) {
        file.WriteLine(RightAligned(limit.letter, 5) + FormatInteger(limit.count, 7) +
                       RightAligned(LowestScoreText(limit), 15));
    }
    // Only when the absent letter is none of the set's letters: otherwise absent students are
    // already counted in that letter's row.
    if (outcome.absentCodeOfItsOwn && outcome.absentCount > 0) {
        file.WriteLine(RightAligned(outcome.absentLetter, 5) +
                       FormatInteger(outcome.absentCount, 7) + RightAligned("-", 15));
    }
    file.WriteLine("");
    file.WriteLine("SINIF ORTALAMASI= " + FormatDecimal(outcome.classAverage, 2, 2));
}

}  // namespace delkamo
