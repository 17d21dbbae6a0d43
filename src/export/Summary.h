#pragma once

#include <string>
#include <string_view>

#include "export/ExportTables.h"

namespace delkamo {

// The summary export as messages name it.
inline constexpr std::string_view SummaryFileTitle = "OZET DOSYASI";

// The summary of the run as plain Turkish text in ASCII, every line ended with CR LF:
// the folder and the course's title, if any (the teacher's texts as given); the
// figures of the scores (N, the number left out by the cut, mean, standard deviation,
// quartiles and median with the way they are found, lowest, highest, zeros); for a
// course what it adds (CourseFacts), one a line; the rule set's facts, if any; then for
// the proposed and the accepted limits each band's count, percent and cumulative
// percent and the class average; last, how the result file shows the scores.
std::string SummaryText(const ExportTables& tables);

}  // namespace delkamo
