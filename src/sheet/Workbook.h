#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sheet/CsvSheet.h"

namespace delkamo {

// What a sheet file holds, by its content: a zip archive (an .xlsx or .ods
// workbook), the old binary format of Excel (an OLE2 compound file), or text.
enum class SheetContent { Zip, Ole2, Text };
SheetContent ContentOf(std::string_view bytes);

// The limits of a workbook's sheet: the longest cell, and the widest row kept (cells
// further right are not read).
inline constexpr std::size_t LongestCell = 32 * 1024;
inline constexpr std::size_t WidestRow = 1024;

// The chosen sheet of an .xlsx or .ods workbook, read from the bytes of the file:
// the sheet named sheetChoice (in the Turkish sense of case), else the sheet of that
// number from 1 among those the spreadsheet shows as tabs, or the first of them when
// sheetChoice is empty. Rows are read until rowLimit non-empty ones are held; leading
// title rows whose every cell is a merged cell are left out. Throws Failure naming
// shownName (and the sheet and the cell where it applies) for a file that is no
// workbook, broken, encrypted, too large once inflated, with a DOCTYPE or an entity
// in its XML, a cell longer than LongestCell, or without the sheet chosen.
Sheet ReadWorkbookSheet(std::string_view bytes, const std::string& sheetChoice,
                        const std::string& shownName, std::size_t rowLimit);

// Refuses the bytes of an OLE2 file: an encrypted workbook or an old .xls.
[[noreturn]] void RefuseOle2(std::string_view bytes, const std::string& shownName);

// The letters of a column counted from 0, as spreadsheets name it: A, B, ..., Z, AA.
std::string ColumnLetters(std::size_t column);

// "HUCRE C5" in sheet "Sınıf": how a message names a workbook's cell.
std::string CellInSheet(const std::string& sheetName, std::size_t rowNumber, std::size_t column);

}  // namespace delkamo
