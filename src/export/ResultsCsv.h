#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/ExportTables.h"

namespace delkamo {

// The CSV export as messages name it.
inline constexpr std::string_view CsvFileTitle = "CSV DOSYASI";

enum class CsvStyle {
    Rfc4180,  // "," and a decimal point
    ExcelTr,  // ";", a decimal comma and a UTF-8 byte-order mark, for Turkish settings
};

// The style named on the command line ("rfc4180" or "excel-tr"); throws Failure for
// any other name.
CsvStyle CsvStyleNamed(std::string_view name);

// The results as CSV, every line ended with CR LF: a row per student (position,
// student number, the name in UTF-8 when the tables have names, each component's
// mark or code for a course, score, letter, rank, and the status when a student has
// one; an absent student without score and rank) under a header row; an empty line; the band table
// of the accepted limits (letter, lower and upper limit, count, percent, cumulative percent) under
// its header row; an empty line; the class average, then the course's title when the tables have
// one.
std::string ResultsCsv(const ExportTables& tables, CsvStyle style);

// A student lettered again against a course record's frozen limits.
struct LetteredRow {
    std::string number;
    std::string name;
    std::vector<std::string> cells;  // each component's cell: a mark, a code or nothing
    std::optional<double> rawMark;   // none for an absent student
    std::optional<double> tScore;    // none: no T score
    std::string letter;
    std::string previousLetter;
};

// The students lettered again as CSV, every line ended with CR LF: a header row
// (NUMARA, AD when withNames, each component with its weight, HAM NOT, T, HARF,
// ONCEKI HARF) and a row per student; numbers in the style's decimal mark, the T score
// with two decimals or "-" when there is none.
std::string LetteredCsv(const std::vector<MarkComponent>& components, bool withNames,
                        const std::vector<LetteredRow>& rows, CsvStyle style);

// A text cell that a spreadsheet shows as the text it is: a cell that would begin a
// formula (with "=", "+", "-", "@", a tab or a CR) gets a leading apostrophe.
std::string TextCell(std::string_view text);

// A cell as RFC 4180 writes it: in double quotes, with its quotes doubled, when it
// holds the separator, a quote, a CR or an LF; as it is otherwise.
std::string CsvCell(std::string_view cell, char separator);

}  // namespace delkamo
