#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/ClassFile.h"
#include "input/SheetScore.h"
#include "rules/RuleSet.h"
#include "sheet/CsvSheet.h"

namespace delkamo {

// A component of the course's raw mark: its column, by header text or number from 1,
// and its weight in percent.
struct ComponentColumn {
    std::string column;
    double weight = 0;
};

// The columns of a sheet to take, each by its header text or by its number from 1;
// empty for the default: the scores in the last column; the student numbers in the
// column whose header reads as one (see NumberHeaders), else, in a sheet of two or
// more columns, in the first; the names in the column whose header reads as a name
// (see NameHeaders), else none.
struct ImportColumns {
    std::string score;
    std::string id;
    std::string name = {};
    // The course's exams, whose weighted sum is each student's raw mark; with them
    // there is no score column.
    std::vector<ComponentColumn> components = {};
};

// How the mark cells are read. Plain: a score column of numbers, an empty cell an
// absent student's 0. As components (always with ImportColumns::components, and with
// withRules the score column alone at weight 100): each cell a mark, empty, or an
// absence code (the default ones and those of rules when there is a set), and a
// student absent when any cell is empty or a code.
struct MarkReading {
    bool withRules = false;          // --rules was given, even for the program's own method
    const RuleSet* rules = nullptr;  // the set that --rules named, if any
};

// The headers that name a column of student numbers and of names, in the Turkish
// sense of case and with or without the Turkish letters ("OGRENCI NO").
inline constexpr const char* NumberHeaders[] = {"\xC3\x96\xC4\x9Frenci No", "Numara", "No",
                                                "\xC3\x96\xC4\x9Fr. No", "Student ID"};
inline constexpr const char* NameHeaders[] = {"Ad\xC4\xB1 Soyad\xC4\xB1", "Ad Soyad",
                                              "Ad Soyad\xC4\xB1", "\xC4\xB0sim"};

// A column the import took: its place from 0 and its header text (empty without a
// header row).
struct TakenColumn {
    std::size_t column = 0;
    std::string header;
};

// One class as a sheet lists it, in the sheet's order.
struct ImportedClass {
    std::vector<double> scores;
    std::vector<std::string> numbers;     // empty when the sheet has no number column
    std::vector<std::string> names = {};  // empty when the sheet has no name column
    std::vector<std::size_t> rows = {};   // each student's row in the sheet, from 1
    int absentees = 0;  // absent students (empty score cells, or read as components), taken as 0
    // Read as components: each component's column, and the class file; otherwise
    // both empty.
    std::vector<TakenColumn> componentColumns = {};
    ClassFile classFile = {};
    // Where each came from: the sheet of a workbook, and the columns.
    std::string sheetName = {};
    TakenColumn scoreColumn = {};
    std::optional<TakenColumn> numberColumn = {};
    std::optional<TakenColumn> nameColumn = {};
};

// Takes the class from the rows of a sheet. The first row is a header when a column
// is named by its text, or when its score cell holds text that is not a number.
// Rows with every cell empty are skipped. A score may have a decimal comma or point.
// By header, a number column that holds exactly 1 to N in order (a row counter) is
// passed over for another that reads as a number column. Student numbers and names
// are the text a cell shows. Throws Failure (naming shownName, the row and the
// column, or the sheet and the cell) for a score cell that is not a number or is a
// date, a formula without its value, a missing column, no student, or more than 999
// students. Read as components, the scores are the raw marks (0 for an absent student),
// and Failure is thrown too for weights that do not add up to 100, a column taken
// twice, a cell that is neither a mark, empty nor an absence code, and a raw mark of
// 999.
ImportedClass ImportClass(const Sheet& sheet, const ImportColumns& columns,
                          const std::string& shownName, const MarkReading& reading = {});

// Reads the sheet file at path and takes the class from it: an .xlsx or .ods
// workbook by its content (its sheet chosen by sheetChoice, see ReadWorkbookSheet),
// otherwise CSV text (UTF-8 with or without a byte-order mark, or Windows-1254).
// Refuses an old .xls, an encrypted workbook, and a file named as a workbook that
// is none.
ImportedClass ReadClassSheet(const std::string& path, const ImportColumns& columns,
                             const std::string& sheetChoice = {}, const MarkReading& reading = {});

// The text of a column's place for the teacher: "C" or "C (Sınav)".
std::string DescribeColumn(const TakenColumn& column);

}  // namespace delkamo
