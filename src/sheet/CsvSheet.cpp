#include "sheet/CsvSheet.h"

#include <csv.h>

#include <array>
#include <optional>

#include "Failure.h"

namespace delkamo {

namespace {

constexpr std::array<char, 3> Separators{'\t', ';', ','};
constexpr std::size_t RowsLookedAt = 20;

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

    // The rows of the text; nothing when the quoting is broken, with the number of
    // the row where it broke in brokenRow.
    std::optional<std::vector<SheetRow>> Rows(std::string_view text, std::size_t& brokenRow) {
        const std::size_t parsed =
            csv_parse(&parser_, text.data(), text.size(), AddCell, EndRow, this);
        const bool broken = parsed != text.size() || csv_fini(&parser_, AddCell, EndRow, this) != 0;
        brokenRow = rows_.size() + 1;
        if (broken) return std::nullopt;
        return std::move(rows_);
    }

private:
    static void AddCell(void* cell, std::size_t length, void* data) {
        static_cast<Parser*>(data)->row_.emplace_back(static_cast<const char*>(cell), length);
    }
    static void EndRow(int, void* data) {
        auto& self = *static_cast<Parser*>(data);
        self.rows_.push_back(std::move(self.row_));
        self.row_.clear();
    }

    csv_parser parser_{};
    SheetRow row_;
    std::vector<SheetRow> rows_;
};

std::vector<SheetRow> LenientRows(std::string_view text, char separator) {
    std::size_t brokenRow = 0;
    return Parser(separator, 0).Rows(text, brokenRow).value_or(std::vector<SheetRow>{});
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
        if (!rows.empty() && rows.front().size() > widestCells) {
            widest = separator;
            widestCells = rows.front().size();
        }
    }
    return widest;
}

Sheet ParseSheet(std::string_view text, const std::string& shownName) {
    Sheet sheet;
    sheet.separator = DetectSeparator(text);
    std::size_t brokenRow = 0;
    auto rows = Parser(sheet.separator, CSV_STRICT | CSV_STRICT_FINI).Rows(text, brokenRow);
    if (!rows) {
        throw Failure("CSV DOSYASINDA TIRNAK HATASI: " + shownName + " (SATIR " +
                      std::to_string(brokenRow) + ")");
    }
    sheet.rows = std::move(*rows);
    return sheet;
}

}  // namespace delkamo
