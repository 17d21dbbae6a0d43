/*
 * Picks a chart file's format from its extension, ignoring case.
 */
#include "export/ChartFormat.h"

#include <cctype>
#include <string_view>

namespace delkamo {

namespace {

bool EndsWith(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = path[path.size() - extension.size() + i];
        // Only the path's characters are lowered, so the extensions passed in must be lower case;
        // "plot.PNG" matches ".png", and a path shorter than the extension matches nothing.
        if (std::tolower(static_cast<unsigned char>(c)) != extension[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<ChartFormat> ChartFormatOf(const std::string& path) {
    if (EndsWith(path, ".png")) return ChartFormat::Png;
    if (EndsWith(path, ".svg")) return ChartFormat::Svg;
    return std::nullopt;
}

}  // namespace delkamo
