#pragma once

#include <optional>
#include <string_view>

namespace delkamo {

// The score in a spreadsheet's cell: blanks around it, an optional minus sign, digits
// with at most one decimal comma or point; nothing for anything else.
std::optional<double> SheetScore(std::string_view cell);

}  // namespace delkamo
