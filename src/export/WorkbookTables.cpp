/*
 * Lays out the results as three workbook sheets of typed cells (students, band table and summary
 * figures) for a writer to turn into a spreadsheet file. Text cells are cleaned by XmlSafeText as
 * they are made. Number cells keep their value and a count of decimals, and a default cell stands
 * for an empty one. ColumnWidths then sizes each column from the longest shown content in it,
 * counting UTF-8 characters, not bytes.
 */
#include "export/WorkbookTables.h"

#include <algorithm>
#include <cmath>

#include "export/CourseFacts.h"
#include "format/NumberText.h"

namespace delkamo {

namespace {

constexpr int ScoreDecimals = 2;
constexpr int LimitDecimals = 3;

// Every text cell, header or data, passes through XmlSafeText here, so callers never clean text
// themselves.
WorkbookCell Text(std::string_view text, bool bold = false) {
    return {.kind = WorkbookCell::Kind::Text,
            .text = XmlSafeText(text),
            .number = 0,
            .decimals = 0,
            .bold = bold};
}

// The value is kept unrounded; decimals sets how many places the cell shows and how wide
// ShownLength takes it to be.
WorkbookCell Number(double number, int decimals) {
    return {.kind = WorkbookCell::Kind::Number,
            .text = {},
            .number = number,
            .decimals = decimals,
            .bold = false};
}

WorkbookCell Whole(int number) {
    return Number(number, 0);
}

std::vector<WorkbookCell> Header(std::initializer_list<const char*> titles) {
    std::vector<WorkbookCell> row;
    for (const char* title : titles) row.push_back(Text(title, true));
    return row;
}

// The name column only when the import kept names, the component columns only for a
// course and the status column only when a student has a status.
std::vector<WorkbookCell> StudentHeader(const ExportTables& tables, bool status) {
    // Built under the same conditions and in the same order as StudentCells, so each value sits
    // under its header.
    std::vector<WorkbookCell> row = Header({"SIRA", "NUMARA"});
    if (tables.hasNames) row.push_back(Text("AD SOYAD", true));
    for (const MarkComponent& c : tables.components) row.push_back(Text(ComponentHeader(c), true));
    for (const char* title : {"NOT", "HARF", "DERECE"}) row.push_back(Text(title, true));
    if (status) row.push_back(Text("DURUM", true));
    return row;
}

// A mark as a number; an absence code as text; an empty cell as empty.
WorkbookCell ComponentCell(const std::string& cell) {
    // A mark becomes a number with two decimals; any other non-empty text, such as an absence
    // code, becomes a text cell.
    if (const std::optional<double> mark = ComponentMark(cell)) return Number(*mark, ScoreDecimals);
    return cell.empty() ? WorkbookCell{} : Text(cell);
}

// An absent student has neither a score nor a rank.
std::vector<WorkbookCell> StudentCells(const ExportTables& tables, const StudentRow& s,
                                       bool status) {
    std::vector<WorkbookCell> row{Whole(s.position), Text(s.number)};
    if (tables.hasNames) row.push_back(Text(s.name));
    for (const std::string& cell : s.components) row.push_back(ComponentCell(cell));
    row.push_back(s.absent ? WorkbookCell{} : Number(s.score, ScoreDecimals));
    row.push_back(Text(s.letter));
    row.push_back(s.absent ? WorkbookCell{} : Whole(s.rank));
    if (status) row.push_back(Text(StudentStatusText(s)));
    return row;
}

WorkbookSheet Students(const ExportTables& tables) {
    WorkbookSheet sheet{.name = "OGRENCILER", .rows = {}};
    const bool status = HasStatusColumn(tables);
    sheet.rows.push_back(StudentHeader(tables, status));
    for (const StudentRow& s : tables.students)
        sheet.rows.push_back(StudentCells(tables, s, status));
    return sheet;
}

WorkbookSheet Bands(const ExportTables& tables) {
    WorkbookSheet sheet{.name = "HARF TABLOSU", .rows = {}};
    sheet.rows.push_back(
        Header({"HARF", "ALT SINIR", "UST SINIR", "KISI SAYISI", "YUZDE", "KUMULATIF YUZDE"}));
    for (const BandRow& band : tables.accepted.rows) {
        // Limits show three decimals, percents two and the count none.
        sheet.rows.push_back({Text(band.letter), Number(band.lower, LimitDecimals),
                              Number(band.upper, LimitDecimals), Whole(band.count),
                              Number(band.percent, ScoreDecimals),
                              Number(band.cumulativePercent, ScoreDecimals)});
    }
    // An empty row separates the bands from the class average.
    sheet.rows.push_back({});
    sheet.rows.push_back(
        {Text("SINIF ORTALAMASI", true), Number(tables.accepted.classAverage, ScoreDecimals)});
    if (tables.accepted.outOfOrder) sheet.rows.push_back({Text(OutOfOrderNote)});
    return sheet;
}

WorkbookSheet Figures(const ExportTables& tables) {
    const ScoreFigures& f = tables.figures;
    WorkbookSheet sheet{.name = "OZET", .rows = {}};
    sheet.rows.push_back(Header({"BILGI", "DEGER"}));
    const auto add = [&sheet](const char* label, WorkbookCell value) {
        sheet.rows.push_back({Text(label), std::move(value)});
    };
    add("NOT SAYISI (N)", Whole(f.n));
    add("ISTATISTIGE KATILMAYAN NOT SAYISI", Whole(f.leftOut));
    add("ORTALAMA", Number(f.mean, ScoreDecimals));
    add("STANDART SAPMA (N ILE BOLEREK)", Number(f.standardDeviation, ScoreDecimals));
    if (f.leftOut > 0) {
        add("ONERININ ORTALAMASI", Number(f.proposalMean, ScoreDecimals));
        add("ONERININ STANDART SAPMASI", Number(f.proposalStandardDeviation, ScoreDecimals));
    }
    add("1. CEYREK (Q1)", Number(f.lowerQuartile, ScoreDecimals));
    add("ORTANCA (MEDYAN)", Number(f.median, ScoreDecimals));
    add("3. CEYREK (Q3)", Number(f.upperQuartile, ScoreDecimals));
    add("EN DUSUK NOT", Number(f.lowest, ScoreDecimals));
    add("EN YUKSEK NOT", Number(f.highest, ScoreDecimals));
    add("SIFIR ALAN OGRENCI SAYISI", Whole(f.zeros));
    // The F and AA limits are listed only without a rule set; with one, the rule facts appended at
    // the end take their place.
    if (!tables.rules) {
        add("ONERILEN F SINIRI", Number(tables.proposed.fLimit, LimitDecimals));
        add("ONERILEN AA SINIRI", Number(tables.proposed.aaLimit, LimitDecimals));
        add("KABUL EDILEN F SINIRI", Number(tables.accepted.fLimit, LimitDecimals));
        add("KABUL EDILEN AA SINIRI", Number(tables.accepted.aaLimit, LimitDecimals));
    }
    add("SINIF ORTALAMASI (4.00 UZERINDEN)", Number(tables.accepted.classAverage, ScoreDecimals));
    for (const auto& [label, value] : CourseFacts(tables)) {
        sheet.rows.push_back({Text(label), Text(value)});
    }
    if (tables.rules) {
        for (const auto& [label, value] : RuleFacts(*tables.rules)) {
            sheet.rows.push_back({Text(label), Text(value)});
        }
    }
    return sheet;
}

// The characters of UTF-8 text, counting each sequence once.
std::size_t Characters(std::string_view text) {
    // Continuation bytes have 10 in their two top bits and are not counted, so a letter written
    // with two bytes counts once.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t ShownLength(const WorkbookCell& cell) {
    switch (cell.kind) {
        case WorkbookCell::Kind::Text:
            return Characters(cell.text);
        case WorkbookCell::Kind::Number:
            // A number is as wide as DecimalText writes it with the cell's decimals.
            return DecimalText(cell.number, cell.decimals).size();
        case WorkbookCell::Kind::Empty:
            break;
    }
    return 0;
}

// The length of a valid UTF-8 sequence at the start of text, or 0.
std::size_t SequenceLength(std::string_view text) {
    // The caller must pass non-empty text, since the lead byte is read without a check.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // Lead bytes from 0x80 to 0xC1, and those above 0xF4, start no valid sequence: they are
    // continuation bytes, overlong two-byte forms, or values past the Unicode range.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // The second byte settles the remaining bad cases: a low one after E0 or F0 means an overlong
    // form, a high one after ED a surrogate, and a high one after F4 a value past the Unicode
    // limit.
    const bool overlong = (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xF0 && byte(1) < 0x90);
    const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
    const bool tooHigh = lead == 0xF4 && byte(1) >= 0x90;
    return overlong || surrogate || tooHigh ? 0 : length;
}

}  // namespace

std::string XmlSafeText(std::string_view text) {
    std::string safe;
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        const char c = text.front();
        // An invalid byte is replaced and only that byte skipped, so checking resumes at the next
        // one; a truncated sequence becomes one replacement per byte.
        if (length == 0) {
            safe += "\xEF\xBF\xBD";
            text.remove_prefix(1);
            continue;
        }
        // ASCII control characters other than tab, CR and LF, and DEL too, become ?, so A, 0x01, B
        // gives A?B; multi-byte sequences are never treated as control characters.
        const bool control =
            length == 1 &&
            ((static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\r' && c != '\n') ||
             c == '\x7F');
        safe += control ? std::string("?") : std::string(text.substr(0, length));
        text.remove_prefix(length);
    }
    return safe;
}

std::vector<double> WorkbookSheet::ColumnWidths() const {
    std::vector<double> widths;
    for (const auto& row : rows) {
        // Rows may differ in length; the widths grow to the longest row seen, with new columns
        // starting at zero.
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t column = 0; column < row.size(); ++column) {
            // One more for a bold header's wider letters and the cell's margins.
            const double length = static_cast<double>(ShownLength(row[column])) + 2;
            // Each width is the longest shown length plus two, capped at 60: a 6-letter header
            // gives 8, while a 100-character name still gives 60.
            widths[column] = std::max(widths[column], std::min(length, 60.0));
        }
    }
    return widths;
}

std::vector<WorkbookSheet> ResultWorkbook(const ExportTables& tables) {
    // The sheets come in this order: students, band table, figures.
    return {Students(tables), Bands(tables), Figures(tables)};
}

}  // namespace delkamo
