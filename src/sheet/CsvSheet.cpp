/*
 * Reads CSV text into a Sheet with libcsv. DetectSeparator parses the first rows leniently with
 * each candidate separator to pick one, and ParseSheet then parses the text strictly with it.
 * Parser hands libcsv the text in chunks, and libcsv calls AddCell for each cell and EndRow for
 * each record, where blank rows and rows past the limit are dropped. Broken quoting makes Rows
 * return nothing, which ParseSheet turns into a Failure naming the row.
 */
#include "sheet/CsvSheet.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <optional>

#include "Failure.h"
#include "input/Blanks.h"

namespace delkamo {

namespace {

constexpr std::array<char, 3> Separators{'\t', ';', ','};
constexpr std::size_t RowsLookedAt = 20;
// How much of the text the parser is given at a time, so that it can stop early.
constexpr std::size_t ChunkBytes = 4 * 1024;

// Only the blank around quoted cells is dropped; a tab may be the separator.
int IsSpace(unsigned char c) {
    return c == ' ' ? 1 : 0;
}

class Parser {
public:
    Parser(char separator, unsigned char options) {
        if (csv_init(&parser_, options) != 0) throw Failure("CSV OKUYUCUSU BASLATILAMADI");
        csv_set_delim(&parser_, static_cast<unsigned char>(separator));
        csv_set_space_func(&parser_, IsSpace);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The rows of the text up to rowLimit of them; nothing when the quoting is
    // broken, with the number of the row where it broke in brokenRow.
    std::optional<Sheet> Rows(std::string_view text, std::size_t rowLimit, std::size_t& brokenRow) {
        rowLimit_ = rowLimit;
        bool broken = false;
        // libcsv takes fewer bytes than it was given only on an error; the loop also stops once
        // rowLimit rows are kept, leaving the rest of the text unread.
        while (!broken && !text.empty() && sheet_.rows.size() < rowLimit) {
            const std::string_view chunk = text.substr(0, ChunkBytes);
            broken = csv_parse(&parser_, chunk.data(), chunk.size(), AddCell, EndRow, this) !=
                     chunk.size();
            text.remove_prefix(chunk.size());
        }
        // The closing call ends a last record that has no line end. It is made only when all the
        // text was read, so a sheet cut off at rowLimit is not checked at its end.
        if (!broken && text.empty()) broken = csv_fini(&parser_, AddCell, EndRow, this) != 0;
        // rowsSeen_ counts blank records too, so this names the record after the last one that
        // ended.
        brokenRow = rowsSeen_ + 1;
        if (broken) return std::nullopt;
        return std::move(sheet_);
    }

private:
    static void AddCell(void* cell, std::size_t length, void* data) {
        static_cast<Parser*>(data)->row_.emplace_back(static_cast<const char*>(cell), length);
    }
    static void EndRow(int, void* data) {
        auto& self = *static_cast<Parser*>(data);
        ++self.rowsSeen_;
        if (self.sheet_.rows.size() < self.rowLimit_ && !IsBlankRow(self.row_)) {
            self.sheet_.rows.push_back(std::move(self.row_));
            // Row numbers count the dropped blank records: the records a,b then a lone separator
            // then c,d are kept as rows numbered 1 and 3.
            self.sheet_.rowNumbers.push_back(self.rowsSeen_);
        }
        self.row_.clear();
    }
    static bool IsBlankRow(const SheetRow& row) {
        return std::all_of(row.begin(), row.end(),
                           [](const std::string& cell) { return TrimBlanks(cell).empty(); });
    }

    csv_parser parser_{};
    SheetRow row_;
    Sheet sheet_;
    std::size_t rowLimit_ = 0;  // rows past it are not kept
    std::size_t rowsSeen_ = 0;
};

std::vector<SheetRow> LenientRows(std::string_view text, char separator) {
    std::size_t brokenRow = 0;
    // Broken quoting gives no rows, which rules this separator out in DetectSeparator.
    std::optional<Sheet> sheet = Parser(separator, 0).Rows(text, RowsLookedAt, brokenRow);
    return sheet ? std::move(sheet->rows) : std::vector<SheetRow>{};
}

bool SplitsEvenly(const std::vector<SheetRow>& rows) {
    if (rows.empty() || rows.front().size() < 2) return false;
    const std::size_t looked = std::min(rows.size(), RowsLookedAt);
    for (std::size_t i = 1; i < looked; ++i) {
        if (rows[i].size() != rows.front().size()) return false;
    }
    return true;
}

}  // namespace

char DetectSeparator(std::string_view text) {
    char widest = ',';
    std::size_t widestCells = 1;
    for (char separator : Separators) {
        const std::vector<SheetRow> rows = LenientRows(text, separator);
        if (SplitsEvenly(rows)) return separator;
        // widestCells starts at 1, so a separator must split the first row into two cells or more,
        // and a tie keeps the earlier separator. With ';' giving rows of 3 and 2 cells and the
        // others one cell each, ';' is returned.
        if (!rows.empty() && rows.front().size() > widestCells) {
            widest = separator;
            widestCells = rows.front().size();
        }
    }
    return widest;
}

Sheet ParseSheet(std::string_view text, const std::string& shownName, std::size_t rowLimit) {
    const char separator = DetectSeparator(text);
    std::size_t brokenRow = 0;
    std::optional<Sheet> sheet =
        Parser(separator, CSV_STRICT | CSV_STRICT_FINI).Rows(text, rowLimit, brokenRow);
    if (!sheet) {
        throw Failure("CSV DOSYASINDA TIRNAK HATASI: " + shownName + " (SATIR " +
                      std::to_string(brokenRow) + ")");
    }
    sheet->separator = separator;
    return std::move(*sheet);
}

}  // namespace delkamo
