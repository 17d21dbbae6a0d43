#pragma once

#include <string>
#include <vector>

#include "export/ExportTables.h"
#include "run/RunGrading.h"

namespace delkamo {

// Gathers the exports' tables from the finished run; numbers are the student numbers
// by position, or empty.
ExportTables CollectExportTables(const GradingState& state, const std::vector<std::string>& numbers,
                                 const std::string& folder);

}  // namespace delkamo
