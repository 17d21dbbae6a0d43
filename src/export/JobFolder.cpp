/*
 * Builds the texts of a job folder's files in memory from an imported class, then writes them: the
 * score file, the numbers file only when the class has student numbers, and the job file that
 * names them. WriteJobFolder first checks every target path against the sheet and, with
 * Existing::Keep, against files already present. All of these checks run before the folder is
 * created or any file is written, so a refused import leaves nothing behind.
 */
#include "export/JobFolder.h"

#include <filesystem>
#include <vector>

#include "Failure.h"
#include "format/NumberText.h"
#include "input/ShownText.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

constexpr const char* LineEnd = "\r\n";

std::string JobFileText(const std::string& sheetName, bool withNumbers) {
    // The reading program takes the score file's name from the 17th entry and the result file's
    // name from the 22nd, so entries can only be changed in place; inserting or removing one moves
    // both names. Each entry becomes one line only while it holds no line break of its own.
    const std::vector<std::string> lines{
        "DELKAMO GOREV DOSYASI",
        "=====================",
        "BU KLASOR BIR CSV TABLOSUNDAN HAZIRLANDI:",
        Printable(sheetName),
        "",
        "PROGRAM BU DOSYANIN YALNIZCA IKI SATIRINI OKUR:",
        "  17. SATIR: NOT DOSYASININ ADI (YA DA TAM YOLU)",
        "  22. SATIR: SONUC DOSYASININ ADI (YA DA TAM YOLU)",
        "DIGER SATIRLAR ACIKLAMADIR; SATIR SAYISINI DEGISTIRMEYIN.",
        "",
        std::string(ScoreFileName) + ": TABLODAKI NOTLAR, HER SATIRDA BIR NOT, SONDA 999.",
        "BOS NOT HUCRELERI (SINAVA GIRMEYENLER) 0 OLARAK YAZILDI.",
        withNumbers
            ? std::string(NumbersFileName) + ": OGRENCI NUMARALARI, NOTLARLA AYNI SIRADA."
            : "TABLODA NUMARA SUTUNU YOKTU; " + std::string(NumbersFileName) + " YAZILMADI.",
        "--csv VE --pdf CIKTILARI NUMARALARI BU DOSYADAN ALIR.",
        "",
        "NOT DOSYASI (17. SATIR):",
        ScoreFileName,
        "",
        "SONUC DOSYASI VARSA PROGRAM SONUNDA YENISIYLE DEGISTIRILIR.",
        "",
        "SONUC DOSYASI (22. SATIR):",
        ResultFileName,
    };
    std::string text;
    for (const std::string& line : lines) text += line + LineEnd;
    return text;
}

std::string ScoreFileText(const std::vector<double>& scores) {
    std::string text;
    for (double score : scores) text += ShortestText(score) + LineEnd;
    return text + "999" + LineEnd;
}

std::string NumbersFileText(const std::vector<std::string>& numbers) {
    std::string text;
    for (const std::string& number : numbers) text += number + LineEnd;
    return text;
}

// Testing is_directory as well refuses a path that exists as something other than a folder,
// whatever create_directories reported.
void CreateFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) throw Failure("KLASOR OLUSTURULAMADI: " + folder);
}

}  // namespace

void WriteJobFolder(const std::string& folder, const ImportedClass& imported,
                    const std::string& sheetName, Existing existing) {
    const bool withNumbers = !imported.numbers.empty();
    struct File {
        fs::path path;
        std::string text;
        const char* title;
    };
    std::vector<File> files{
        {fs::path(folder) / ScoreFileName, ScoreFileText(imported.scores), "NOT DOSYASI"}};
    if (withNumbers) {
        files.push_back({fs::path(folder) / NumbersFileName, NumbersFileText(imported.numbers),
                         "NUMARA DOSYASI"});
    }
    // The job file last, so that a job file is there only with what it names.
    files.push_back(
        {fs::path(folder) / JobFileName, JobFileText(sheetName, withNumbers), "GOREV DOSYASI"});
    // fs::equivalent with an error code gives false when either path is missing, so a target not
    // yet written never matches the sheet.
    for (const File& file : files) {
        std::error_code ignored;
        if (fs::equivalent(file.path, sheetName, ignored)) {
            throw Failure("CSV DOSYASININ KENDISI GOREVIN " + std::string(file.title) +
                          " OLARAK YAZILAMAZ: " + file.path.string());
        }
        if (existing == Existing::Keep) RejectExistingFile(file.path.string(), file.title);
    }
    CreateFolder(folder);
    for (const File& file : files) {
        WriteCompleteFile(file.path.string(), file.text, file.title, existing);
    }
}

}  // namespace delkamo
