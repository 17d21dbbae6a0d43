#pragma once

#include <optional>
#include <string>

namespace delkamo {

// The picture formats of a chart file, named by the file's extension in any case:
// ".png" or ".svg"; none for another extension.
enum class ChartFormat { Png, Svg };
std::optional<ChartFormat> ChartFormatOf(const std::string& path);

}  // namespace delkamo
