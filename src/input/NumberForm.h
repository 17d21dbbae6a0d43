#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace delkamo {

// The number a dialog answer begins with, once every blank, tab and line feed is
// dropped: an optional sign, digits with at most one point, and an optional
// exponent (E or D, optional sign, digits). Anything else, the empty text
// included, gives 0; so does a number too large or too small for a double.
double AnswerValue(std::string_view answer);

// The number a whole field holds, blanks around it allowed, by the same number
// form; nothing when the field holds anything else or a number too large for a
// double. An empty field is 0, and so is a number too small for a double.
std::optional<double> FieldNumber(std::string_view field);

// The length of the longest leading part of text that forms a number of that
// form; 0 when text does not begin with one.
std::size_t LeadingNumberLength(std::string_view text);

}  // namespace delkamo
