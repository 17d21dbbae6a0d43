/*
 * Collects a workbook reader's cells one row at a time into a Sheet. AddCell fills the current row
 * and its notes, and EndRow commits them once per repeat while skipping blank rows. AddMergedCell
 * records merged positions, and Finish uses them to drop leading title rows.
 */
#include "sheet/SheetBuilder.h"

#include <algorithm>

#include "input/Blanks.h"
#include "sheet/Workbook.h"

namespace delkamo {

SheetBuilder::SheetBuilder(std::string sheetName, std::size_t rowLimit) : rowLimit_(rowLimit) {
    sheet_.workbook = true;
    sheet_.sheetName = std::move(sheetName);
}

void SheetBuilder::AddCell(std::size_t column, std::string text, const CellNote* note) {
    if (column >= WidestRow || (text.empty() && !note)) return;
    // Columns skipped over are padded with empty strings.
    if (row_.size() <= column) row_.resize(column + 1);
    row_[column] = std::move(text);
    if (note) rowNotes_.emplace_back(column, *note);
}

void SheetBuilder::AddMergedCell(std::size_t rowNumber, std::size_t column) {
    constexpr std::size_t MostMerges = 4096;
    // At most 4096 merged cells are kept; further ones are ignored.
    if (merged_.size() < MostMerges) merged_.emplace(rowNumber, column);
}

bool SheetBuilder::EndRow(std::size_t rowNumber, std::size_t count) {
    // A row whose cells are all blank after trimming, and that has no notes, is not stored; the
    // caller still advances the row number past it.
    const bool blank =
        rowNotes_.empty() && std::all_of(row_.begin(), row_.end(), [](const std::string& cell) {
            return TrimBlanks(cell).empty();
        });
    for (std::size_t i = 0; !blank && i < count && !Full(); ++i) {
        // The last copy takes the row itself.
        sheet_.rows.push_back(i + 1 == count ? std::move(row_) : row_);
        sheet_.rowNumbers.push_back(rowNumber + i);
        for (const auto& [column, note] : rowNotes_) sheet_.notes[{rowNumber + i, column}] = note;
    }
    row_.clear();
    rowNotes_.clear();
    return !Full();
}

Sheet SheetBuilder::Finish(bool everyRowSeen) {
    std::size_t titles = 0;
    // Leading rows are dropped while every non-blank cell of each is merged. A title merged across
    // A1:D1 above a header row is removed, and the header row stops the loop.
    while (everyRowSeen && titles < sheet_.rows.size()) {
        const SheetRow& row = sheet_.rows[titles];
        bool allMerged = true;
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (!TrimBlanks(row[column]).empty() &&
                !merged_.contains({sheet_.rowNumbers[titles], column})) {
                allMerged = false;
            }
        }
        if (!allMerged) break;
        ++titles;
    }
    sheet_.rows.erase(sheet_.rows.begin(), sheet_.rows.begin() + static_cast<long>(titles));
    sheet_.rowNumbers.erase(sheet_.rowNumbers.begin(),
                            sheet_.rowNumbers.begin() + static_cast<long>(titles));
    return std::move(sheet_);
}

}  // namespace delkamo
