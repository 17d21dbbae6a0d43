/*
 * Parses a spreadsheet cell as a score. Characters are checked by hand before from_chars parses
 * the text, so forms from_chars would take, such as exponents, "inf" or "nan", are turned away,
 * and so is a leading "+".
 */
#include "input/SheetScore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "input/Blanks.h"

namespace delkamo {

std::optional<double> SheetScore(std::string_view cell) {
    std::string number(TrimBlanks(cell));
    const std::size_t comma = number.find(',');
    // Only the first comma becomes a point. For example, "1,5" gives 1.5, while "1,2,3" keeps a
    // comma and fails the character check.
    if (comma != std::string::npos) number[comma] = '.';
    const bool wellFormed =
        !number.empty() && std::count(number.begin(), number.end(), '.') <= 1 &&
        std::all_of(number.begin() + (number.front() == '-' ? 1 : 0), number.end(),
                    [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
        std::any_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!wellFormed) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace delkamo
