#pragma once

#include <optional>
#include <string_view>

namespace delkamo {

// The line of the first place where the text leaves the forms a course record is
// written in, or none when it keeps to them. The forms are a subset of TOML: comment
// lines, [table] and [[table]] headers with bare names, bare keys, basic strings on
// one line or on several, plain decimal numbers, inf, -inf, nan, true and false, arrays
// (over several lines, with comments) and inline tables on one line, nested at most a
// few deep. Whether the keys and values make a record is for the reader to say.
std::optional<int> FirstLineOutsideRecordSyntax(std::string_view text);

}  // namespace delkamo
