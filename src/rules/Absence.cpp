/*
 * Decides whether a cell marks a student absent. It trims the cell's blanks and compares the rest,
 * ignoring case, first with the default absence codes and then with the rule set's own codes.
 */
#include "rules/Absence.h"

#include <algorithm>
#include <string>

#include "input/Blanks.h"
#include "input/TurkishCase.h"

namespace delkamo {

namespace {

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        // Only the bytes a..z change; every other byte, including the bytes of non-ASCII letters,
        // is kept as it is.
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

// The same code in Turkish capitals (i as İ) or in ASCII ones (i as I).
bool SameCode(std::string_view cell, std::string_view code) {
    const std::string upperCode = TurkishUpper(code);
    // The three comparisons let a cell match whether the cell and the code are capitalised in the
    // Turkish way or the ASCII way.
    return TurkishUpper(cell) == upperCode || AsciiUpper(cell) == AsciiUpper(code) ||
           AsciiUpper(cell) == upperCode;
}

}  // namespace

bool IsAbsenceCode(std::string_view cell, const RuleSet* rules) {
    const std::string_view text = TrimBlanks(cell);
    // A cell of blanks only is never an absence code here.
    if (text.empty()) return false;
    const auto matches = [text](std::string_view code) { return SameCode(text, code); };
    if (std::any_of(std::begin(DefaultAbsenceCodes), std::end(DefaultAbsenceCodes), matches)) {
        return true;
    }
    return rules != nullptr &&
           std::any_of(rules->absenceCodes.begin(), rules->absenceCodes.end(), matches);
}

}  // namespace delkamo
