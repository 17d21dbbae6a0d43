#pragma once

#include <string_view>

namespace delkamo {

// The blanks that the fields of the job and score files may carry around them.
inline bool IsBlank(int c) {
    return c == ' ' || c == '\t';
}

inline std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace delkamo
