#pragma once

#include <string>
#include <vector>

#include "run/RunGrading.h"
#include "sheet/WorkbookFiles.h"

namespace delkamo::bench {

// 999 scores, the most a score file holds, between 0 and 100 in steps of one half and
// bell-shaped around 50 like an exam's; the same on every run.
std::vector<double> ScoresOf999();

// The 999 students as a spreadsheet saves them: a header row, then number, name, score.
std::vector<std::vector<WorkbookCell>> SheetRowsOf999();

// The rows as a CSV sheet with ";" between the cells, and as an .xlsx workbook of one
// sheet: the same class either way.
std::string CsvSheetText(const std::vector<std::vector<WorkbookCell>>& rows);
std::string XlsxSheetBytes(const std::vector<std::vector<WorkbookCell>>& rows);

// The run's state once start-up has read those scores from their score file, as the
// program reads them, and made its proposal.
const GradingState& ClassOf999();

}  // namespace delkamo::bench
