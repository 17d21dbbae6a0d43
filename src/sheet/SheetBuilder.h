#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "sheet/CsvSheet.h"

namespace delkamo {

// Builds the Sheet of a workbook from the cells its reader meets, row by row.
class SheetBuilder {
public:
    SheetBuilder(std::string sheetName, std::size_t rowLimit);

    // A cell of the current row at column (from 0); cells right of WidestRow and
    // empty cells without a note are left out.
    void AddCell(std::size_t column, std::string text, const CellNote* note = nullptr);
    // A cell merged over more columns than its own, whose row may be a title.
    void AddMergedCell(std::size_t rowNumber, std::size_t column);
    // Ends the current row, numbered rowNumber from 1, repeated count times. Returns
    // false once rowLimit non-empty rows are held.
    bool EndRow(std::size_t rowNumber, std::size_t count = 1);
    bool Full() const { return sheet_.rows.size() >= rowLimit_; }

    // The sheet, without its leading rows whose every cell is merged (titles above
    // the header), when every row was seen.
    Sheet Finish(bool everyRowSeen);

private:
    Sheet sheet_;
    std::size_t rowLimit_;
    SheetRow row_;
    std::vector<std::pair<std::size_t, CellNote>> rowNotes_;
    std::set<std::pair<std::size_t, std::size_t>> merged_;
};

}  // namespace delkamo
