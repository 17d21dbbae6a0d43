#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace delkamo {

using SheetRow = std::vector<std::string>;

// The cells of a CSV sheet, row by row as the sheet's records stand; empty lines and
// rows whose every cell is blank are left out.
struct Sheet {
    char separator = ',';
    std::vector<SheetRow> rows;
    std::vector<std::size_t> rowNumbers;  // of each row in the sheet, from 1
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
