/*
 * Turns the export tables, or a list of relettered students, into CSV text in one of two styles.
 * FormatOf fixes the separator and decimal mark, and Row joins the cells, quoting each with
 * CsvCell. Texts taken from the data pass through TextCell first, so a spreadsheet won't read them
 * as formulas. Numbers are written with the style's decimal mark before they reach a cell, so
 * CsvCell only has to guard against the separator.
 */
#include "export/ResultsCsv.h"

#include <vector>

#include "Failure.h"
#include "export/CourseFacts.h"
#include "format/NumberText.h"

namespace delkamo {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

struct Format {
    char separator;
    char point;
};

// The Turkish style needs ';' between cells because its decimal mark is the comma.
Format FormatOf(CsvStyle style) {
    return style == CsvStyle::ExcelTr ? Format{';', ','} : Format{',', '.'};
}

// Separators go only between cells, and each cell is quoted on its own; in the ';' style the cells
// A and b;c give A;"b;c" and then CR LF.
std::string Row(const Format& format, const std::vector<std::string>& cells) {
    std::string row;
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) row += format.separator;
        row += CsvCell(cell, format.separator);
        first = false;
    }
    return row + std::string(LineEnd);
}

// The rule set's facts, one a row, and its lower limits of each letter. Numbers in
// the limits take the style's decimal separator.
std::string RuleRows(const Format& f, const RuleReport& report) {
    // Every '.' becomes the style's decimal mark; limit texts without a point, such as - or the
    // lowest-letter text, pass unchanged, and > 12.500 keeps its prefix.
    const auto styled = [&f](std::string number) {
        for (char& c : number) c = c == '.' ? f.point : c;
        return number;
    };
    // Starting with an empty line sets the rule section apart from the rows above it.
    std::string rows(LineEnd);
    // Fact values go through TextCell but not through styled, so numbers inside them keep the
    // decimal point in either style.
    for (const auto& [label, value] : RuleFacts(report)) rows += Row(f, {label, TextCell(value)});
    rows += LineEnd;
    rows += Row(f, {"HARF", "T ALT SINIRI", "MUTLAK ALT SINIR", "NOT ALT SINIRI", "KURALLA KISI"});
    for (const RuleLimitRow& row : RuleLimitRows(report)) {
        rows += Row(f, {row.letter, styled(row.tLimit), styled(row.absoluteLimit),
                        styled(row.rawLimit), std::to_string(row.count)});
    }
    return rows;
}

// The name column only when the import kept names, the component columns only for a
// course and the status column only when a student has a status, so that other CSVs
// stay as they were.
std::vector<std::string> StudentHeader(const Format& f, const ExportTables& tables, bool status) {
    // The columns here and in StudentCells are added under the same conditions and in the same
    // order; changing one without the other puts cells under the wrong header.
    std::vector<std::string> cells{"SIRA", "NUMARA"};
    if (tables.hasNames) cells.emplace_back("AD SOYAD");
    for (const MarkComponent& c : tables.components) cells.push_back(ComponentHeader(c, f.point));
    cells.insert(cells.end(), {"NOT", "HARF", "DERECE"});
    if (status) cells.emplace_back("DURUM");
    return cells;
}

// A mark in the style's numbers; an absence code as the text it is.
std::string ComponentCell(const Format& f, const std::string& cell) {
    // ComponentMark decides whether a cell is a mark; anything else goes through TextCell, so a
    // code beginning with '-' gains a leading apostrophe.
    const std::optional<double> mark = ComponentMark(cell);
    return mark ? ShortestText(*mark, f.point) : TextCell(cell);
}

// An absent student has neither a score nor a rank.
std::vector<std::string> StudentCells(const Format& f, const ExportTables& tables,
                                      const StudentRow& s, bool status) {
    std::vector<std::string> cells{std::to_string(s.position), TextCell(s.number)};
    if (tables.hasNames) cells.push_back(TextCell(s.name));
    for (const std::string& cell : s.components) cells.push_back(ComponentCell(f, cell));
    cells.push_back(s.absent ? "" : ShortestText(s.score, f.point));
    cells.push_back(s.letter);
    cells.push_back(s.absent ? "" : std::to_string(s.rank));
    if (status) cells.push_back(StudentStatusText(s));
    return cells;
}

std::vector<std::string> LetteredHeader(const Format& f,
                                        const std::vector<MarkComponent>& components,
                                        bool withNames) {
    std::vector<std::string> cells{"NUMARA"};
    if (withNames) cells.emplace_back("AD");
    for (const MarkComponent& c : components) cells.push_back(ComponentHeader(c, f.point));
    cells.insert(cells.end(), {"HAM NOT", "T", "HARF", "ONCEKI HARF"});
    return cells;
}

std::vector<std::string> LetteredCells(const Format& f, const LetteredRow& row, bool withNames) {
    std::vector<std::string> cells{TextCell(row.number)};
    if (withNames) cells.push_back(TextCell(row.name));
    for (const std::string& cell : row.cells) cells.push_back(ComponentCell(f, cell));
    cells.push_back(row.rawMark ? ShortestText(*row.rawMark, f.point) : "");
    cells.push_back(row.tScore ? DecimalText(*row.tScore, 2, f.point) : "-");
    cells.push_back(row.letter);
    cells.push_back(row.previousLetter);
    return cells;
}

}  // namespace

// The match is exact and case-sensitive, so EXCEL-TR is refused.
CsvStyle CsvStyleNamed(std::string_view name) {
    if (name == "rfc4180") return CsvStyle::Rfc4180;
    if (name == "excel-tr") return CsvStyle::ExcelTr;
    throw Failure("BILINMEYEN CSV BICIMI: " + std::string(name) + " (rfc4180 YA DA excel-tr)");
}

std::string TextCell(std::string_view text) {
    // Only the first character counts: =SUM(A1) becomes '=SUM(A1), an empty text stays empty, and
    // -5 is marked too, which is why numbers are formatted directly instead of passing through
    // here.
    constexpr std::string_view FormulaStarts = "=+-@\t\r";
    const bool formula =
        !text.empty() && FormulaStarts.find(text.front()) != std::string_view::npos;
    return (formula ? "'" : "") + std::string(text);
}

std::string CsvCell(std::string_view cell, char separator) {
    // Quoting depends on the separator in use, so a comma alone leaves a cell unquoted in the ';'
    // style; the cell a"b becomes "a""b".
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        return std::string(cell);
    }
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string ResultsCsv(const ExportTables& tables, CsvStyle style) {
    const Format f = FormatOf(style);
    // Only the Turkish style starts with the byte-order mark, once, before the header row.
    std::string csv(style == CsvStyle::ExcelTr ? ByteOrderMark : "");
    // Decided once for the whole table, so the header and every student row agree on whether the
    // status column exists.
    const bool status = HasStatusColumn(tables);
    csv += Row(f, StudentHeader(f, tables, status));
    for (const StudentRow& s : tables.students) csv += Row(f, StudentCells(f, tables, s, status));
    csv += LineEnd;
    csv += Row(f, {"HARF", "ALT SINIR", "UST SINIR", "KISI SAYISI", "YUZDE", "KUMULATIF YUZDE"});
    for (const BandRow& band : tables.accepted.rows) {
        csv += Row(f, {band.letter, DecimalText(band.lower, 3, f.point),
                       DecimalText(band.upper, 3, f.point), std::to_string(band.count),
                       DecimalText(band.percent, 1, f.point),
                       DecimalText(band.cumulativePercent, 1, f.point)});
    }
    csv += LineEnd;
    csv += Row(f, {"SINIF ORTALAMASI", DecimalText(tables.accepted.classAverage, 2, f.point)});
    // After the class average come the course title, the out-of-order note and the rule rows, each
    // only when present.
    if (!tables.title.empty()) csv += Row(f, {"DERS", TextCell(tables.title)});
    if (tables.accepted.outOfOrder) csv += Row(f, {OutOfOrderNote});
    if (tables.rules) csv += RuleRows(f, *tables.rules);
    return csv;
}

std::string LetteredCsv(const std::vector<MarkComponent>& components, bool withNames,
                        const std::vector<LetteredRow>& rows, CsvStyle style) {
    const Format f = FormatOf(style);
    // With no rows the output is just the header, after the mark in the Turkish style.
    std::string csv(style == CsvStyle::ExcelTr ? ByteOrderMark : "");
    csv += Row(f, LetteredHeader(f, components, withNames));
    for (const LetteredRow& row : rows) csv += Row(f, LetteredCells(f, row, withNames));
    return csv;
}

}  // namespace delkamo
