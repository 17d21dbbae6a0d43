/*
 * Reads a component's cell as a mark or an absence, and combines the component marks into a raw
 * mark. The sum uses exact decimal arithmetic and converts back to double only once, at the end.
 */
#include "rules/RawMark.h"

#include "input/Blanks.h"
#include "input/SheetScore.h"
#include "rules/Absence.h"
#include "rules/ExactDecimal.h"

namespace delkamo {

namespace {

mpq_class Rounded(const mpq_class& sum, RawRounding rounding) {
    switch (rounding) {
        case RawRounding::None:
            return sum;
        case RawRounding::Cents:
            // Rounds to hundredths, half away from zero: 72.345 becomes 7234.5, then 7235, so
            // 72.35.
            return {RoundHalfAwayFromZero(sum * 100), 100};
        case RawRounding::Integer:
            return {RoundHalfAwayFromZero(sum)};
    }
    return sum;
}

}  // namespace

ComponentCell ReadComponentCell(std::string_view cell, const RuleSet* rules) {
    if (TrimBlanks(cell).empty() || IsAbsenceCode(cell, rules)) return {.kind = CellKind::Absent};
    if (const std::optional<double> mark = SheetScore(cell)) {
        return {.kind = CellKind::Mark, .mark = *mark};
    }
    return {.kind = CellKind::Unreadable};
}

double WeightedRawMark(const std::vector<MarkComponent>& components,
                       const std::vector<double>& marks, RawRounding rounding) {
    mpq_class sum;
    // Components and marks are paired by position, and the loop stops at the shorter list. Weights
    // are percents, hence the division by 100 after the sum.
    for (std::size_t i = 0; i < components.size() && i < marks.size(); ++i) {
        sum += DecimalValue(components[i].weight) * DecimalValue(marks[i]);
    }
    sum /= 100;
    sum.canonicalize();
    return NearestDouble(Rounded(sum, rounding));
}

bool WeightsMakeAHundred(const std::vector<MarkComponent>& components) {
    mpq_class sum;
    for (const MarkComponent& component : components) sum += DecimalValue(component.weight);
    // The exact sum lets weights such as 33.3, 33.3 and 33.4 add up to exactly 100.
    return sum == 100;
}

}  // namespace delkamo
