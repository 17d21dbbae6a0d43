#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace delkamo {

// A file name as a message shows it: control characters, which would end or break
// the message, as "?".
inline std::string Printable(std::string_view name) {
    std::string shown(name);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < ' ') c = '?';
    }
    return shown;
}

// A field or cell as a message shows it: in double quotes, cut to a short length,
// with every byte that is not printable ASCII as "?".
inline std::string Quoted(std::string_view field) {
    constexpr std::size_t ShownLength = 40;
    std::string shown = "\"";
    for (char c : field.substr(0, ShownLength)) shown += (c >= ' ' && c <= '~') ? c : '?';
    if (field.size() > ShownLength) shown += "...";
    return shown + "\"";
}

}  // namespace delkamo
