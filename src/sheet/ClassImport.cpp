#include "sheet/ClassImport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "Failure.h"
#include "format/NumberText.h"
#include "grading/Tables.h"
#include "input/Blanks.h"
#include "input/InputFile.h"
#include "input/ShownText.h"
#include "input/TurkishCase.h"
#include "rules/RawMark.h"
#include "sheet/TextEncoding.h"
#include "sheet/Workbook.h"

namespace delkamo {

namespace {

constexpr std::size_t LargestSheetBytes = 16 * 1024 * 1024;
constexpr std::size_t LargestWorkbookBytes = 64 * 1024 * 1024;
// The first piece of a sheet that is read: the rows of most classes.
constexpr std::size_t FirstPieceBytes = 32 * 1024;
constexpr double EndMarker = 999;
// Title rows above a workbook's header that a reader may still leave out.
constexpr std::size_t TitleRows = 16;

// Where a column stands, counted from 0, and whether the first row names the columns.
struct ColumnPlaces {
    std::size_t score = 0;
    std::vector<std::size_t> components;  // empty unless read as components
    std::optional<std::size_t> id;
    std::optional<std::size_t> name;
    bool header = false;
};

// Whether the marks are read as components, and the rule set whose absence codes count.
struct CellReading {
    bool asComponents = false;
    const RuleSet* rules = nullptr;
};

// "CSV DOSYASINDA" or "CALISMA KITABINDA": what a message says the sheet is.
std::string In(const Sheet& sheet) {
    return sheet.workbook ? "CALISMA KITABINDA " : "CSV DOSYASINDA ";
}

std::string AtCell(const Sheet& sheet, const std::string& shownName, std::size_t row,
                   std::size_t column) {
    if (sheet.workbook)
        return shownName + " (" + CellInSheet(sheet.sheetName, row + 1, column) + ")";
    return shownName + " (SATIR " + std::to_string(row + 1) + ", SUTUN " +
           std::to_string(column + 1) + ")";
}

std::string AtRow(const Sheet& sheet, const std::string& shownName, std::size_t rowNumber) {
    return shownName + " (" +
           (sheet.workbook ? "SAYFA \"" + Printable(sheet.sheetName) + "\", " : "") + "SATIR " +
           std::to_string(rowNumber) + ")";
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

const CellNote* NoteOf(const Sheet& sheet, std::size_t rowIndex, std::size_t column) {
    const auto note = sheet.notes.find({rowIndex + 1, column});
    return note == sheet.notes.end() ? nullptr : &note->second;
}

// The text a cell shows: a workbook's number cell as the spreadsheet shows it.
std::string_view ShownCell(const Sheet& sheet, std::size_t i, std::size_t column) {
    const CellNote* note = NoteOf(sheet, sheet.rowNumbers[i] - 1, column);
    return note && note->hasShown ? TrimBlanks(note->shown) : Cell(sheet.rows[i], column);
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
    throw Failure(std::string(sheet.workbook ? "CALISMA KITABININ" : "CSV DOSYASININ") +
                  " ILK SATIRINDA " + Quoted(name) + " ADLI SUTUN YOK: " + shownName);
}

std::size_t NumberedColumn(const Sheet& sheet, const std::string& number,
                           const std::string& shownName) {
    std::size_t column = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), column);
    if (error != std::errc{} || column == 0 || column > Widest(sheet)) {
        throw Failure(In(sheet) + number + ". SUTUN YOK: " + shownName);
    }
    return column - 1;
}

std::size_t ChosenColumn(const Sheet& sheet, const std::string& choice,
                         const std::string& shownName) {
    return IsColumnNumber(choice) ? NumberedColumn(sheet, choice, shownName)
                                  : NamedColumn(sheet, choice, shownName);
}

// True when the column below the header holds exactly 1, 2, ..., N in order.
bool CountsRows(const Sheet& sheet, std::size_t column) {
    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        if (ShownCell(sheet, i, column) != std::to_string(i)) return false;
    }
    return sheet.rows.size() > 1;
}

// The columns whose header is one of the names, left to right, but the taken ones.
template <std::size_t Count>
std::vector<std::size_t> HeaderColumns(const Sheet& sheet, const char* const (&names)[Count],
                                       const std::vector<std::size_t>& taken) {
    std::vector<std::size_t> found;
    const SheetRow& header = sheet.rows.front();
    for (std::size_t column = 0; column < header.size(); ++column) {
        const bool isTaken = std::find(taken.begin(), taken.end(), column) != taken.end();
        const std::string folded = TurkishFolded(header[column]);
        const bool named = std::any_of(std::begin(names), std::end(names), [&](const char* name) {
            return TurkishFolded(name) == folded;
        });
        if (named && !isTaken) found.push_back(column);
    }
    return found;
}

// The number column by its header: the first that is no row counter, else the first.
std::optional<std::size_t> NumberColumnByHeader(const Sheet& sheet,
                                                const std::vector<std::size_t>& marks) {
    const std::vector<std::size_t> candidates = HeaderColumns(sheet, NumberHeaders, marks);
    for (std::size_t column : candidates) {
        if (!CountsRows(sheet, column)) return column;
    }
    return candidates.empty() ? std::nullopt : std::optional(candidates.front());
}

bool Contains(const std::vector<std::size_t>& columns, std::size_t column) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// The columns that hold the marks: the components', or the score column.
std::vector<std::size_t> MarkColumns(const ColumnPlaces& places) {
    return places.components.empty() ? std::vector<std::size_t>{places.score} : places.components;
}

// Whether the first row is a header by its mark cells: plain, a score cell that holds
// text but no number; as components, a cell that is neither a mark, empty nor a code.
bool MarkCellsName(const Sheet& sheet, const ColumnPlaces& places, const CellReading& reading) {
    const SheetRow& first = sheet.rows.front();
    if (!reading.asComponents) {
        const std::string_view firstScore = Cell(first, places.score);
        return !firstScore.empty() && !SheetScore(firstScore);
    }
    return std::any_of(places.components.begin(), places.components.end(), [&](std::size_t c) {
        return ReadComponentCell(Cell(first, c), reading.rules).kind == CellKind::Unreadable;
    });
}

bool AnyNamed(const ImportColumns& columns) {
    const auto named = [](const std::string& choice) {
        return !choice.empty() && !IsColumnNumber(choice);
    };
    return named(columns.score) || named(columns.id) || named(columns.name) ||
           std::any_of(columns.components.begin(), columns.components.end(),
                       [&](const ComponentColumn& c) { return named(c.column); });
}

// Refuses a component column given twice, or given as the number or name column.
void RefuseSharedComponentColumns(const Sheet& sheet, const ColumnPlaces& places,
                                  const std::string& shownName) {
    for (std::size_t i = 0; i < places.components.size(); ++i) {
        const std::size_t column = places.components[i];
        const std::string place = " (" + ColumnLetters(column) + "): " + shownName;
        if (std::find(places.components.begin(), places.components.begin() + static_cast<long>(i),
                      column) != places.components.begin() + static_cast<long>(i)) {
            throw Failure(In(sheet) + "AYNI SUTUN IKI BILESEN OLARAK VERILDI" + place);
        }
        if (places.id == column) {
            throw Failure(In(sheet) + "BILESEN SUTUNU NUMARA SUTUNUYLA AYNI" + place);
        }
        if (places.name == column) {
            throw Failure(In(sheet) + "BILESEN SUTUNU AD SUTUNUYLA AYNI" + place);
        }
    }
}

ColumnPlaces PlaceColumns(const Sheet& sheet, const ImportColumns& columns,
                          const std::string& shownName, const CellReading& reading) {
    ColumnPlaces places;
    const std::size_t width = sheet.rows.front().size();
    for (const ComponentColumn& component : columns.components) {
        places.components.push_back(ChosenColumn(sheet, component.column, shownName));
    }
    if (columns.components.empty()) {
        places.score =
            columns.score.empty() ? width - 1 : ChosenColumn(sheet, columns.score, shownName);
        if (reading.asComponents) places.components = {places.score};
    }
    const std::vector<std::size_t> marks = MarkColumns(places);
    places.header = AnyNamed(columns) || MarkCellsName(sheet, places, reading);
    if (!columns.id.empty()) {
        places.id = ChosenColumn(sheet, columns.id, shownName);
    } else if (const auto byHeader =
                   places.header ? NumberColumnByHeader(sheet, marks) : std::nullopt) {
        places.id = byHeader;
    } else if (width >= 2 && !Contains(marks, 0)) {
        places.id = 0;
    }
    if (!columns.name.empty()) {
        places.name = ChosenColumn(sheet, columns.name, shownName);
        if (columns.components.empty() && *places.name == places.score) {
            throw Failure(In(sheet) + "AD SUTUNU NOT SUTUNUYLA AYNI: " + shownName);
        }
    } else if (places.header) {
        std::vector<std::size_t> taken = marks;
        if (places.id) taken.push_back(*places.id);
        const std::vector<std::size_t> byHeader = HeaderColumns(sheet, NameHeaders, taken);
        if (!byHeader.empty()) places.name = byHeader.front();
    }
    if (!columns.components.empty()) RefuseSharedComponentColumns(sheet, places, shownName);
    return places;
}

// A student number or name on one line of its file: each line end inside it as one
// blank.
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
void RefuseControlCharacters(const Sheet& sheet, const SheetRow& row, std::size_t rowIndex,
                             const std::string& shownName) {
    for (std::size_t column = 0; column < row.size(); ++column) {
        const bool control = std::any_of(row[column].begin(), row[column].end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < ' ' && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
        });
        if (control) {
            throw Failure(In(sheet) + "DENETIM KARAKTERI OLAN HUCRE: " +
                          AtCell(sheet, shownName, rowIndex, column));
        }
    }
}

// Refuses a cell the import takes whose value the file does not hold.
void RefuseMissingValue(const Sheet& sheet, std::size_t rowIndex, std::size_t column,
                        const std::string& shownName) {
    const CellNote* note = NoteOf(sheet, rowIndex, column);
    if (note && note->noCachedValue) {
        throw Failure(In(sheet) +
                      "DEGERI KAYDEDILMEMIS FORMUL VAR (TABLOYU HESAPLATIP YENIDEN "
                      "KAYDEDIN): " +
                      AtCell(sheet, shownName, rowIndex, column));
    }
}

// Refuses a student number that an earlier row holds already.
void RefuseRepeatedNumber(const Sheet& sheet, std::map<std::string, std::size_t>& rowOfNumber,
                          const std::string& number, std::size_t row,
                          const std::string& shownName) {
    if (number.empty()) return;
    const auto [earlier, fresh] = rowOfNumber.emplace(number, row);
    if (!fresh) {
        throw Failure(
            In(sheet) + "AYNI OGRENCI NUMARASI IKI KEZ VAR " + Quoted(number) + ": " + shownName +
            " (" + (sheet.workbook ? "SAYFA \"" + Printable(sheet.sheetName) + "\", " : "") +
            "SATIR " + std::to_string(earlier->second) + " VE SATIR " + std::to_string(row) + ")");
    }
}

void RefuseDate(const Sheet& sheet, std::size_t rowIndex, std::size_t column,
                const std::string& shownName) {
    const CellNote* note = NoteOf(sheet, rowIndex, column);
    if (note && note->date) {
        throw Failure(In(sheet) +
                      "NOT SUTUNUNDA TARIH VAR: " + AtCell(sheet, shownName, rowIndex, column));
    }
}

double RowScore(const Sheet& sheet, const SheetRow& row, std::size_t rowIndex, std::size_t column,
                const std::string& shownName, ImportedClass& imported) {
    RefuseMissingValue(sheet, rowIndex, column, shownName);
    RefuseDate(sheet, rowIndex, column, shownName);
    const std::string_view cell = Cell(row, column);
    if (cell.empty()) {
        ++imported.absentees;
        return 0;
    }
    const std::optional<double> score = SheetScore(cell);
    if (!score) {
        throw Failure(In(sheet) + "SAYI OLMAYAN NOT " + Quoted(cell) + ": " +
                      AtCell(sheet, shownName, rowIndex, column));
    }
    if (*score == EndMarker) {
        throw Failure(In(sheet) + "999 NOTU VAR, NOT DOSYASINDA BITIS ISARETIDIR: " +
                      AtCell(sheet, shownName, rowIndex, column));
    }
    return *score;
}

// The raw mark of a row read as components, 0 when the student is absent; the row's
// cells are kept for the class file.
double ComponentsRawMark(const Sheet& sheet, const SheetRow& row, std::size_t rowIndex,
                         const ColumnPlaces& places, const CellReading& reading,
                         const std::string& shownName, ImportedClass& imported) {
    ClassFileStudent student;
    std::vector<double> marks;
    bool absent = false;
    for (const std::size_t column : places.components) {
        RefuseMissingValue(sheet, rowIndex, column, shownName);
        RefuseDate(sheet, rowIndex, column, shownName);
        const std::string_view cell = Cell(row, column);
        const ComponentCell read = ReadComponentCell(cell, reading.rules);
        if (read.kind == CellKind::Unreadable) {
            throw Failure(In(sheet) + "NOT, BOS HUCRE YA DA GIRMEDI KODU OLMAYAN HUCRE " +
                          Quoted(cell) + ": " + AtCell(sheet, shownName, rowIndex, column));
        }
        absent = absent || read.kind == CellKind::Absent;
        marks.push_back(read.mark);
        student.cells.push_back(OneLine(cell));
    }
    imported.classFile.students.push_back(std::move(student));
    if (absent) {
        ++imported.absentees;
        return 0;
    }
    const double raw = WeightedRawMark(imported.classFile.components, marks, RawRounding::None);
    if (raw == EndMarker) {
        throw Failure(In(sheet) + "HAM NOT 999, NOT DOSYASINDA BITIS ISARETIDIR: " +
                      AtRow(sheet, shownName, rowIndex + 1));
    }
    return raw;
}

// Refuses components whose weights do not add up to exactly 100.
void RefuseWeights(const ImportColumns& columns, const std::string& shownName) {
    std::vector<MarkComponent> components;
    std::string sum;
    for (const ComponentColumn& component : columns.components) {
        components.push_back({.name = component.column, .weight = component.weight});
        sum += (sum.empty() ? "" : " + ") + ShortestText(component.weight);
    }
    if (!components.empty() && !WeightsMakeAHundred(components)) {
        throw Failure("BILESENLERIN AGIRLIKLARI TOPLAMI 100 DEGIL (" + sum + "): " + shownName);
    }
}

// A sheet file read in growing pieces, so that a text sheet is read only as far as a
// class can reach. Only a regular file is read, and no more than the largest workbook.
class SheetFile {
public:
    explicit SheetFile(const std::string& path)
        : shownName_(Printable(path)), file_(path, "CSV DOSYASI", shownName_) {
        std::error_code unknown;
        sizeHint_ = std::filesystem::file_size(path, unknown);
        if (unknown) sizeHint_ = 0;
    }

    // Reads until the bytes hold at least size of them or the file ends.
    // The buffer grows by doubling, up to the file's size when it was opened, so that
    // reading a whole workbook takes memory for the bytes the file holds, not for the
    // largest it may hold.
    void ReadUpTo(std::size_t size) {
        std::istream& stream = file_.Stream();
        while (!atEnd_ && bytes_.size() < size) {
            const std::size_t before = bytes_.size();
            bytes_.resize(std::min({size, LargestWorkbookBytes + 1, GrownSize(before)}));
            stream.read(bytes_.data() + before,
                        static_cast<std::streamsize>(bytes_.size() - before));
            bytes_.resize(before + static_cast<std::size_t>(stream.gcount()));
            atEnd_ = !stream || bytes_.size() > LargestWorkbookBytes;
        }
        if (stream.bad()) throw Failure("CSV DOSYASI OKUNAMIYOR: " + shownName_);
    }

    // Twice the bytes read so far, but no more than the file held when it was opened
    // (and one byte to see its end), unless it has grown since.
    std::size_t GrownSize(std::size_t before) const {
        const std::size_t doubled = std::max(2 * before, FirstPieceBytes);
        if (sizeHint_ + 1 <= before) return doubled;
        return static_cast<std::size_t>(std::min<std::uintmax_t>(doubled, sizeHint_ + 1));
    }

    // Reads the whole file: a workbook, whose parts are listed at its end.
    const std::string& Whole() {
        // Room for the whole file at once, so that no part read is copied again.
        bytes_.reserve(static_cast<std::size_t>(
            std::min<std::uintmax_t>(sizeHint_, LargestWorkbookBytes) + 1));
        ReadUpTo(LargestWorkbookBytes + 1);
        if (bytes_.size() > LargestWorkbookBytes) {
            throw Failure("CALISMA KITABI COK BUYUK (64 MB'TAN FAZLA): " + shownName_);
        }
        return bytes_;
    }

    // The bytes read so far; with more to come, only its whole lines.
    std::string_view WholeLines() const {
        if (bytes_.size() > LargestSheetBytes) {
            throw Failure("CSV DOSYASI COK BUYUK (16 MB'TAN FAZLA): " + shownName_);
        }
        const std::string_view bytes(bytes_);
        return atEnd_ ? bytes : bytes.substr(0, bytes.rfind('\n') + 1);
    }

    const std::string& Bytes() const { return bytes_; }
    bool AtEnd() const { return atEnd_; }

private:
    std::string shownName_;
    InputFile file_;
    std::string bytes_;
    bool atEnd_ = false;
    std::uintmax_t sizeHint_ = 0;  // the file's size when it was opened, to size the buffer
};

// Refuses text in which UTF-8 and Windows-1254 are mixed, which no single reading
// would turn into the sheet's true text.
void RefuseMixedEncodings(std::string_view bytes, const std::string& shownName) {
    if (const std::optional<std::size_t> at = MixedEncodingAt(bytes)) {
        const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<long>(*at), '\n');
        throw Failure("CSV DOSYASINDA UTF-8 VE WINDOWS-1254 KARISIK: " + shownName + " (SATIR " +
                      std::to_string(line + 1) + ")");
    }
}

// The rows of a text sheet, read in pieces that grow fourfold until the rows hold
// a class and one student more, or the file ends. A piece's last line may be cut, and
// a quoted cell may run past it: only the whole lines of a piece are looked at, and a
// piece that fails is tried again larger, until the failure is the whole file's.
Sheet ReadTextSheet(SheetFile& file, const std::string& shownName, std::size_t rowsNeeded) {
    for (std::size_t piece = FirstPieceBytes;; piece *= 4) {
        file.ReadUpTo(piece);
        const std::string_view text = file.WholeLines();
        try {
            RefuseMixedEncodings(text, shownName);
            Sheet sheet = ParseSheet(SheetTextToUtf8(text), shownName, rowsNeeded);
            if (file.AtEnd() || sheet.rows.size() >= rowsNeeded) return sheet;
        } catch (const Failure&) {
            if (file.AtEnd()) throw;
        }
    }
}

// True for a name that spreadsheets give their workbooks.
bool NamedAsWorkbook(const std::string& path) {
    const std::string extension = Upper(std::filesystem::path(path).extension().string());
    return extension == ".XLSX" || extension == ".XLSM" || extension == ".ODS" ||
           extension == ".XLTX" || extension == ".OTS";
}

TakenColumn Taken(const Sheet& sheet, const ColumnPlaces& places, std::size_t column) {
    return {.column = column,
            .header = places.header ? std::string(Cell(sheet.rows.front(), column)) : ""};
}

// The components by their headers (by their column letters without a header row) and
// weights: those given, or the score column at 100.
void TakeComponents(const Sheet& sheet, const ColumnPlaces& places, const ImportColumns& columns,
                    ImportedClass& imported) {
    for (std::size_t i = 0; i < places.components.size(); ++i) {
        const TakenColumn taken = Taken(sheet, places, places.components[i]);
        imported.componentColumns.push_back(taken);
        imported.classFile.components.push_back(
            {.name = taken.header.empty() ? ColumnLetters(taken.column) : OneLine(taken.header),
             .weight = columns.components.empty() ? 100 : columns.components[i].weight});
    }
}

}  // namespace

ImportedClass ImportClass(const Sheet& sheet, const ImportColumns& columns,
                          const std::string& shownName, const MarkReading& reading) {
    RefuseWeights(columns, shownName);
    if (sheet.rows.empty()) throw Failure(In(sheet) + "HIC OGRENCI YOK: " + shownName);
    const CellReading cells{.asComponents = !columns.components.empty() || reading.withRules,
                            .rules = reading.rules};
    const ColumnPlaces places = PlaceColumns(sheet, columns, shownName, cells);
    ImportedClass imported;
    imported.sheetName = sheet.sheetName;
    if (columns.components.empty()) imported.scoreColumn = Taken(sheet, places, places.score);
    TakeComponents(sheet, places, columns, imported);
    if (places.id) imported.numberColumn = Taken(sheet, places, *places.id);
    if (places.name) imported.nameColumn = Taken(sheet, places, *places.name);
    std::map<std::string, std::size_t> rowOfNumber;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const SheetRow& row = sheet.rows[i];
        const std::size_t rowIndex = sheet.rowNumbers[i] - 1;
        RefuseControlCharacters(sheet, row, rowIndex, shownName);
        if (i == 0 && places.header) continue;
        if (imported.scores.size() == ScoreList::Capacity) {
            throw Failure(In(sheet) +
                          "999'DAN FAZLA OGRENCI VAR: " + AtRow(sheet, shownName, rowIndex + 1));
        }
        imported.scores.push_back(
            cells.asComponents
                ? ComponentsRawMark(sheet, row, rowIndex, places, cells, shownName, imported)
                : RowScore(sheet, row, rowIndex, places.score, shownName, imported));
        imported.rows.push_back(rowIndex + 1);
        if (places.id) {
            RefuseMissingValue(sheet, rowIndex, *places.id, shownName);
            imported.numbers.push_back(OneLine(ShownCell(sheet, i, *places.id)));
            RefuseRepeatedNumber(sheet, rowOfNumber, imported.numbers.back(), rowIndex + 1,
                                 shownName);
            if (cells.asComponents)
                imported.classFile.students.back().number = imported.numbers.back();
        }
        if (places.name) {
            RefuseMissingValue(sheet, rowIndex, *places.name, shownName);
            imported.names.push_back(OneLine(ShownCell(sheet, i, *places.name)));
        }
    }
    if (imported.scores.empty()) throw Failure(In(sheet) + "HIC OGRENCI YOK: " + shownName);
    const bool anyName = std::any_of(imported.names.begin(), imported.names.end(),
                                     [](const std::string& name) { return !name.empty(); });
    if (!anyName && columns.name.empty()) {
        imported.names.clear();
        imported.nameColumn.reset();
    }
    return imported;
}

ImportedClass ReadClassSheet(const std::string& path, const ImportColumns& columns,
                             const std::string& sheetChoice, const MarkReading& reading) {
    const std::string shownName = Printable(path);
    // A header and one student more than a class holds are enough to refuse the sheet.
    const std::size_t rowsNeeded = ScoreList::Capacity + 2;
    SheetFile file(path);
    file.ReadUpTo(FirstPieceBytes);
    switch (ContentOf(file.Bytes())) {
        case SheetContent::Zip:
            return ImportClass(
                ReadWorkbookSheet(file.Whole(), sheetChoice, shownName, rowsNeeded + TitleRows),
                columns, shownName, reading);
        case SheetContent::Ole2:
            RefuseOle2(file.Whole(), shownName);
        case SheetContent::Text:
            break;
    }
    if (NamedAsWorkbook(path)) {
        throw Failure("CALISMA KITABI DEGIL (ZIP DEGIL): " + shownName);
    }
    if (!sheetChoice.empty()) {
        throw Failure("--sheet YALNIZ .xlsx YA DA .ods CALISMA KITABIYLA KULLANILIR: " + shownName);
    }
    return ImportClass(ReadTextSheet(file, shownName, rowsNeeded), columns, shownName, reading);
}

std::string DescribeColumn(const TakenColumn& column) {
    return ColumnLetters(column.column) +
           (column.header.empty() ? std::string() : " (" + Printable(column.header) + ")");
}

}  // namespace delkamo
