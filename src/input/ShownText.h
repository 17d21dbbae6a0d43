#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace delkamo {

// A file name as a message shows it: control characters, which would end or break
// the message or speak to a terminal (C0, DEL, and C1 in UTF-8), as "?".
inline std::string Printable(std::string_view name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool c1 = c == 0xC2 && i + 1 < name.size() &&
                        static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (c1) ++i;
        shown += (c < ' ' || c == 0x7F || c1) ? '?' : name[i];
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
