#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/RuleSet.h"

namespace delkamo {

// A component of a course's raw mark: its name (the header of its column) and its
// weight in percent; the weights of a course add up to 100.
struct MarkComponent {
    std::string name;
    double weight = 0;
};

// What a component's cell holds: a mark, nothing or an absence code, or neither.
enum class CellKind { Mark, Absent, Unreadable };

// The kind of a component's cell, and its mark when it holds one: blanks around it,
// an optional minus sign, digits with at most one decimal comma or point. Empty
// cells and absence codes (the default ones and those of rules, when given) mark
// the student absent.
struct ComponentCell {
    CellKind kind = CellKind::Unreadable;
    double mark = 0;
};
ComponentCell ReadComponentCell(std::string_view cell, const RuleSet* rules);

// The raw mark of a student from the marks of the components, in their order:
// the weighted sum, computed exactly on the marks' decimal values and rounded as
// rounding says, as the nearest double.
double WeightedRawMark(const std::vector<MarkComponent>& components,
                       const std::vector<double>& marks, RawRounding rounding);

// Whether the weights add up to exactly 100 on their decimal values.
bool WeightsMakeAHundred(const std::vector<MarkComponent>& components);

}  // namespace delkamo
