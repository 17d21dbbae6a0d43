#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// The pieces of TOML a course record is written with. Every text is pure ASCII:
// a character beyond ASCII is written as a \u or \U escape, a byte outside
// valid UTF-8 as U+FFFD.

// A basic string on one line: "..." with quotes, backslashes and control characters
// escaped.
std::string TomlString(std::string_view text);

// A multi-line basic string that reads back byte for byte: """, a line end, the text
// with its line ends and tabs as they are, """.
std::string TomlMultiLineString(std::string_view text);

// A float that reads back as the same double: the shortest text, with ".0" added to
// a whole number, and inf, -inf and nan as TOML writes them.
std::string TomlFloat(double value);

}  // namespace delkamo
