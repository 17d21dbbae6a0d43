#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/CsvSheet.h"

namespace delkamo {

// The columns of a sheet to take, each by its header text or by its number from 1;
// empty for the default: the scores in the last column and, in a sheet of two or
// more columns, the student numbers in the first.
struct ImportColumns {
    std::string score;
    std::string id;
};

// One class as a sheet lists it, in the sheet's order.
struct ImportedClass {
    std::vector<double> scores;
    std::vector<std::string> numbers;  // empty when the sheet has no number column
    int absentees = 0;                 // empty score cells, taken as 0
};

// Takes the class from the rows of a sheet. The first row is a header when a column
// is named by its text, or when its score cell holds text that is not a number.
// Rows with every cell empty are skipped. A score may have a decimal comma or point.
// Throws Failure (naming shownName, the row and the column) for a cell that is not
// a number, a missing column, no student, or more than 999 students.
ImportedClass ImportClass(const Sheet& sheet, const ImportColumns& columns,
                          const std::string& shownName);

// Reads the CSV file at path (UTF-8 with or without a byte-order mark, or
// Windows-1254) and takes the class from it.
ImportedClass ReadClassSheet(const std::string& path, const ImportColumns& columns);

// The score in a cell: blanks around it, an optional minus sign, digits with at most
// one decimal comma or point; nothing for anything else.
std::optional<double> SheetScore(std::string_view cell);

}  // namespace delkamo
