#pragma once

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace delkamo {

using SheetRow = std::vector<std::string>;

// What a workbook's cell is besides the text its row holds: a number cell's row
// text is its value, and shown the text the spreadsheet shows for it.
struct CellNote {
    std::string shown;
    bool hasShown = false;
    bool date = false;           // a date or a time
    bool noCachedValue = false;  // a formula whose value the file does not hold
};

// The cells of a CSV sheet or of a workbook's sheet, row by row as the sheet's
// records stand; empty lines and rows whose every cell is blank are left out.
struct Sheet {
    char separator = ',';
    std::vector<SheetRow> rows;
    std::vector<std::size_t> rowNumbers;  // of each row in the sheet, from 1
    // A workbook's sheet: its name, and the notes of its cells by row number (from 1)
    // and column (from 0).
    bool workbook = false;
    std::string sheetName;
    std::map<std::pair<std::size_t, std::size_t>, CellNote> notes;
};

// Splits UTF-8 text into rows of cells by RFC 4180 (quoted cells may hold the
// separator, doubled quotes and line ends; blanks around a quoted cell are dropped),
// with the separator the text uses, and stops once it holds rowLimit rows. Throws
// Failure naming shownName and the row when the quoting is broken.
Sheet ParseSheet(std::string_view text, const std::string& shownName,
                 std::size_t rowLimit = std::numeric_limits<std::size_t>::max());

// The separator of the text, from its first rows only: of tab, ";" and ",", the
// first, in that order, that splits each of them into the same number of cells, more
// than one; failing that, the one that splits the first row into the most cells; ","
// for a sheet of one column.
char DetectSeparator(std::string_view text);

}  // namespace delkamo
