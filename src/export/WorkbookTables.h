#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/ExportTables.h"

namespace delkamo {

// The workbook exports as messages name them.
inline constexpr std::string_view XlsxFileTitle = "XLSX DOSYASI";
inline constexpr std::string_view OdsFileTitle = "ODS DOSYASI";

// One cell of an exported workbook: text, or a number with the decimals it is shown
// with.
struct WorkbookCell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    std::string text = {};  // valid UTF-8 without control characters but tab and line ends
    double number = 0;
    int decimals = 0;
    bool bold = false;
};

// One sheet: its name and rows; the first row, a bold header, is frozen in place.
struct WorkbookSheet {
    std::string name;
    std::vector<std::vector<WorkbookCell>> rows;
    // The width of each column in characters, to fit its longest text.
    std::vector<double> ColumnWidths() const;
};

// The sheets of the workbook exports: "OGRENCILER" (position, student number as
// text, name when known, each component's mark as a number or code as text for a
// course, raw mark, letter, rank, and the status when a student has one; an absent
// student without raw mark and rank), "HARF TABLOSU" (every letter of the accepted
// table with its limits, count, percent and cumulative percent, and the class
// average) and "OZET" (the figures of the scores, both tables' limits, what a course
// adds (CourseFacts) and the rule set's facts when there is one).
std::vector<WorkbookSheet> ResultWorkbook(const ExportTables& tables);

// The text as valid UTF-8 for XML: every invalid byte as U+FFFD, and every control
// character but tab, CR and LF as "?".
std::string XmlSafeText(std::string_view text);

}  // namespace delkamo
