#include "sheet/ClassImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "Failure.h"
#include "grading/Tables.h"
#include "input/Blanks.h"
#include "input/InputFile.h"
#include "input/ShownText.h"
#include "sheet/TextEncoding.h"
#include "sheet/TurkishCase.h"

namespace delkamo {

namespace {

constexpr std::size_t LargestSheetBytes = 16 * 1024 * 1024;
constexpr double EndMarker = 999;

// Where a column stands, counted from 0, and whether the first row names the columns.
struct ColumnPlaces {
    std::size_t score = 0;
    std::optional<std::size_t> id;
    bool header = false;
};

std::string AtCell(const std::string& shownName, std::size_t row, std::size_t column) {
    return shownName + " (SATIR " + std::to_string(row + 1) + ", SUTUN " +
           std::to_string(column + 1) + ")";
}

bool IsColumnNumber(std::string_view choice) {
    return !choice.empty() &&
           std::all_of(choice.begin(), choice.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Upper(std::string_view text) {
    return TurkishUpper(TrimBlanks(text));
}

std::string_view Cell(const SheetRow& row, std::size_t column) {
    return column < row.size() ? TrimBlanks(row[column]) : std::string_view{};
}

std::size_t Widest(const Sheet& sheet) {
    std::size_t widest = 0;
    for (const SheetRow& row : sheet.rows) widest = std::max(widest, row.size());
    return widest;
}

std::size_t NamedColumn(const Sheet& sheet, const std::string& name, const std::string& shownName) {
    const SheetRow& header = sheet.rows.front();
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (Upper(header[column]) == Upper(name)) return column;
    }
    throw Failure("CSV DOSYASININ ILK SATIRINDA " + Quoted(name) + " ADLI SUTUN YOK: " + shownName);
}

std::size_t NumberedColumn(const Sheet& sheet, const std::string& number,
                           const std::string& shownName) {
    std::size_t column = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), column);
    if (error != std::errc{} || column == 0 || column > Widest(sheet)) {
        throw Failure("CSV DOSYASINDA " + number + ". SUTUN YOK: " + shownName);
    }
    return column - 1;
}

std::size_t ChosenColumn(const Sheet& sheet, const std::string& choice,
                         const std::string& shownName) {
    return IsColumnNumber(choice) ? NumberedColumn(sheet, choice, shownName)
                                  : NamedColumn(sheet, choice, shownName);
}

ColumnPlaces PlaceColumns(const Sheet& sheet, const ImportColumns& columns,
                          const std::string& shownName) {
    ColumnPlaces places;
    const std::size_t width = sheet.rows.front().size();
    places.score =
        columns.score.empty() ? width - 1 : ChosenColumn(sheet, columns.score, shownName);
    if (!columns.id.empty()) {
        places.id = ChosenColumn(sheet, columns.id, shownName);
    } else if (width >= 2 && places.score != 0) {
        places.id = 0;
    }
    const bool named = (!columns.score.empty() && !IsColumnNumber(columns.score)) ||
                       (!columns.id.empty() && !IsColumnNumber(columns.id));
    const std::string_view firstScore = Cell(sheet.rows.front(), places.score);
    places.header = named || (!firstScore.empty() && !SheetScore(firstScore));
    return places;
}

// A student number on one line of the numbers file: each line end inside it as one blank.
std::string OneLine(std::string_view cell) {
    std::string number;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const bool lineEnd = cell[i] == '\r' || cell[i] == '\n';
        if (!lineEnd) {
            number += cell[i];
        } else if (!(cell[i] == '\n' && i > 0 && cell[i - 1] == '\r')) {
            number += ' ';
        }
    }
    return number;
}

// Refuses a cell with a NUL or another control character than a tab or a line end.
void RefuseControlCharacters(const SheetRow& row, std::size_t rowIndex,
                             const std::string& shownName) {
    for (std::size_t column = 0; column < row.size(); ++column) {
        const bool control = std::any_of(row[column].begin(), row[column].end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < ' ' && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
        });
        if (control) {
            throw Failure("CSV DOSYASINDA DENETIM KARAKTERI OLAN HUCRE: " +
                          AtCell(shownName, rowIndex, column));
        }
    }
}

// Refuses a student number that an earlier row holds already.
void RefuseRepeatedNumber(std::map<std::string, std::size_t>& rowOfNumber,
                          const std::string& number, std::size_t row,
                          const std::string& shownName) {
    if (number.empty()) return;
    const auto [earlier, fresh] = rowOfNumber.emplace(number, row);
    if (!fresh) {
        throw Failure("CSV DOSYASINDA AYNI OGRENCI NUMARASI IKI KEZ VAR " + Quoted(number) + ": " +
                      shownName + " (SATIR " + std::to_string(earlier->second) + " VE SATIR " +
                      std::to_string(row) + ")");
    }
}

double RowScore(const SheetRow& row, std::size_t rowIndex, std::size_t column,
                const std::string& shownName, ImportedClass& imported) {
    const std::string_view cell = Cell(row, column);
    if (cell.empty()) {
        ++imported.absentees;
        return 0;
    }
    const std::optional<double> score = SheetScore(cell);
    if (!score) {
        throw Failure("CSV DOSYASINDA SAYI OLMAYAN NOT " + Quoted(cell) + ": " +
                      AtCell(shownName, rowIndex, column));
    }
    if (*score == EndMarker) {
        throw Failure("CSV DOSYASINDA 999 NOTU VAR, NOT DOSYASINDA BITIS ISARETIDIR: " +
                      AtCell(shownName, rowIndex, column));
    }
    return *score;
}

// The sheet's bytes; only a regular file is read, and no more than the largest sheet.
std::string ReadSheetBytes(const std::string& path) {
    InputFile file(path, "CSV DOSYASI", Printable(path));
    std::istream& stream = file.Stream();
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (stream.read(chunk.data(), chunk.size()) || stream.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        if (bytes.size() > LargestSheetBytes) {
            throw Failure("CSV DOSYASI COK BUYUK (16 MB'TAN FAZLA): " + Printable(path));
        }
    }
    if (stream.bad()) throw Failure("CSV DOSYASI OKUNAMIYOR: " + Printable(path));
    return bytes;
}

// Refuses text in which UTF-8 and Windows-1254 are mixed, which no single reading
// would turn into the sheet's true text.
void RefuseMixedEncodings(std::string_view bytes, const std::string& shownName) {
    if (const std::optional<std::size_t> at = MixedEncodingAt(bytes)) {
        const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<long>(*at), '\n');
        throw Failure("CSV DOSYASINDA UTF-8 VE WINDOWS-1254 KARISIK: " + shownName + " (SATIR " +
                      std::to_string(line + 1) + ")");
    }
}

}  // namespace

std::optional<double> SheetScore(std::string_view cell) {
    std::string number(TrimBlanks(cell));
    const std::size_t comma = number.find(',');
    if (comma != std::string::npos) number[comma] = '.';
    const bool wellFormed =
        !number.empty() && std::count(number.begin(), number.end(), '.') <= 1 &&
        std::all_of(number.begin() + (number.front() == '-' ? 1 : 0), number.end(),
                    [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
        std::any_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!wellFormed) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

ImportedClass ImportClass(const Sheet& sheet, const ImportColumns& columns,
                          const std::string& shownName) {
    if (sheet.rows.empty()) throw Failure("CSV DOSYASINDA HIC OGRENCI YOK: " + shownName);
    const ColumnPlaces places = PlaceColumns(sheet, columns, shownName);
    ImportedClass imported;
    std::map<std::string, std::size_t> rowOfNumber;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const SheetRow& row = sheet.rows[i];
        const std::size_t rowIndex = sheet.rowNumbers[i] - 1;
        RefuseControlCharacters(row, rowIndex, shownName);
        if (i == 0 && places.header) continue;
        if (imported.scores.size() == ScoreList::Capacity) {
            throw Failure("CSV DOSYASINDA 999'DAN FAZLA OGRENCI VAR: " + shownName + " (SATIR " +
                          std::to_string(rowIndex + 1) + ")");
        }
        imported.scores.push_back(RowScore(row, rowIndex, places.score, shownName, imported));
        if (places.id) {
            imported.numbers.push_back(OneLine(Cell(row, *places.id)));
            RefuseRepeatedNumber(rowOfNumber, imported.numbers.back(), rowIndex + 1, shownName);
        }
    }
    if (imported.scores.empty()) throw Failure("CSV DOSYASINDA HIC OGRENCI YOK: " + shownName);
    return imported;
}

ImportedClass ReadClassSheet(const std::string& path, const ImportColumns& columns) {
    const std::string shownName = Printable(path);
    const std::string bytes = ReadSheetBytes(path);
    RefuseMixedEncodings(bytes, shownName);
    // A header and one student more than a class holds are enough to refuse the sheet.
    const std::size_t rowsNeeded = ScoreList::Capacity + 2;
    return ImportClass(ParseSheet(SheetTextToUtf8(bytes), shownName, rowsNeeded), columns,
                       shownName);
}

}  // namespace delkamo
