/*
 * Sorts the bytes of a sheet file by their leading bytes into a zip archive, an OLE2 file or text.
 * It refuses OLE2 files with a message that tells an encrypted workbook from an old .xls, passes
 * zip archives to the .xlsx reader and then to the .ods reader, and names a workbook's cells for
 * messages.
 */
#include "sheet/Workbook.h"

#include "Failure.h"
#include "input/ShownText.h"
#include "sheet/OdsReader.h"
#include "sheet/XlsxReader.h"
#include "sheet/ZipArchive.h"

namespace delkamo {

namespace {

constexpr std::string_view ZipMagic = "PK";
constexpr std::string_view Ole2Magic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The name of the stream of an encrypted Office file, in the UTF-16 of OLE2 names.
std::string EncryptedPackageName() {
    // Each letter is followed by a zero byte, so the sixteen letters become thirty-two bytes that
    // can be searched for in the raw file.
    std::string name;
    for (char c : std::string_view("EncryptedPackage")) {
        name += c;
        name += '\0';
    }
    return name;
}

}  // namespace

SheetContent ContentOf(std::string_view bytes) {
    if (bytes.starts_with(Ole2Magic)) return SheetContent::Ole2;
    // The size check keeps substr(2, 2) two bytes long; "PK" followed by any other pair, or by
    // fewer than two bytes, is taken as text.
    if (bytes.starts_with(ZipMagic) && bytes.size() >= 4 &&
        (bytes.substr(2, 2) == "\x03\x04" || bytes.substr(2, 2) == "\x05\x06" ||
         bytes.substr(2, 2) == "\x07\x08")) {
        return SheetContent::Zip;
    }
    return SheetContent::Text;
}

void RefuseOle2(std::string_view bytes, const std::string& shownName) {
    // Any occurrence of the name anywhere in the bytes counts; the OLE2 directory is not walked.
    if (bytes.find(EncryptedPackageName()) != std::string_view::npos) {
        throw Failure("CALISMA KITABI SIFRELI, SIFRESIZ KAYDEDIP YENIDEN DENEYIN: " + shownName);
    }
    throw Failure(
        "ESKI EXCEL BICIMI (.xls) OKUNMAZ; TABLOYU .xlsx OLARAK KAYDEDIP YENIDEN DENEYIN: " +
        shownName);
}

Sheet ReadWorkbookSheet(std::string_view bytes, const std::string& sheetChoice,
                        const std::string& shownName, std::size_t rowLimit) {
    ZipArchive archive(bytes, shownName);
    if (IsXlsx(archive)) return ReadXlsxSheet(archive, sheetChoice, rowLimit);
    if (IsOds(archive)) return ReadOdsSheet(archive, sheetChoice, rowLimit);
    throw Failure("ZIP DOSYASI BIR .xlsx YA DA .ods CALISMA KITABI DEGIL: " + shownName);
}

std::string ColumnLetters(std::size_t column) {
    std::string letters;
    // Counting in base 26 with no zero digit: column 0 gives n = 1 and "A", and column 25 gives
    // "Z". Column 26 gives n = 27, so the first letter is 'A' from 26 % 26, then n = 1 gives
    // another 'A', so the result is "AA".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

std::string CellInSheet(const std::string& sheetName, std::size_t rowNumber, std::size_t column) {
    return "SAYFA \"" + Printable(sheetName) + "\", HUCRE " + ColumnLetters(column) +
           std::to_string(rowNumber);
}

}  // namespace delkamo
