/*
 * Writes an imported class into a job folder: a score file ending in 999, a numbers and a names
 * file when the sheet had those columns, a class file when it was read as components, and a job
 * file naming the score and result files. WriteJobFolder makes any missing folders through
 * MadeFolders, builds every file's text and target, refuses a target that is the sheet itself, and
 * removes older numbers, names or class files it does not replace. It then puts the files in
 * place, the job file last. If a step throws, the folders it made are removed again as far as they
 * are empty.
 */
#include "sheet/JobFolder.h"

#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include "Failure.h"
#include "course/ClassFile.h"
#include "format/NumberText.h"
#include "input/NamesFile.h"
#include "input/NumbersFile.h"
#include "input/ShownText.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

constexpr const char* LineEnd = "\r\n";
constexpr const char* NumbersFileTitle = "NUMARA DOSYASI";

// The free lines on the score file: what it holds, and where the components went.
std::vector<std::string> ScoreFileLines(bool withComponents) {
    // Always two lines either way, since the job file's line count is fixed.
    if (!withComponents) {
        return {std::string(ScoreFileName) + ": TABLODAKI NOTLAR, HER SATIRDA BIR NOT, SONDA 999.",
                "BOS NOT HUCRELERI (SINAVA GIRMEYENLER) 0 OLARAK YAZILDI."};
    }
    return {
        std::string(ScoreFileName) + ": HAM NOTLAR (BILESENLERIN AGIRLIKLI TOPLAMI), SONDA 999.",
        std::string(ClassFileName) + ": BILESENLER VE HUCRELERI; GIRMEYENLERE 0 YAZILDI."};
}

std::string JobFileText(const std::string& sheetPath, bool withNumbers, bool withNames,
                        bool withComponents) {
    const std::vector<std::string> scoreLines = ScoreFileLines(withComponents);
    std::error_code ignored;
    const std::vector<std::string> lines{
        "DELKAMO GOREV DOSYASI",
        "=====================",
        SourceSheetMark,
        "\"" + Printable(fs::absolute(sheetPath, ignored).lexically_normal().string()) + "\"",
        "",
        "PROGRAM BU DOSYANIN YALNIZCA IKI SATIRINI OKUR:",
        "  17. SATIR: NOT DOSYASININ ADI (YA DA TAM YOLU)",
        "  22. SATIR: SONUC DOSYASININ ADI (YA DA TAM YOLU)",
        "DIGER SATIRLAR ACIKLAMADIR; SATIR SAYISINI DEGISTIRMEYIN.",
        "",
        scoreLines[0],
        scoreLines[1],
        withNumbers
            ? std::string(NumbersFileName) + ": OGRENCI NUMARALARI, NOTLARLA AYNI SIRADA."
            : "TABLODA NUMARA SUTUNU YOKTU; " + std::string(NumbersFileName) + " YAZILMADI.",
        withNames ? std::string(NamesFileName) + ": OGRENCI ADLARI (UTF-8), NOTLARLA AYNI SIRADA."
                  : "TABLODA AD SUTUNU YOKTU; " + std::string(NamesFileName) + " YAZILMADI.",
        "CIKTILAR (--csv, --pdf, ...) NUMARALARI VE ADLARI BU DOSYALARDAN ALIR.",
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
    // Two scores give three lines, the last one 999, each ended by CRLF.
    for (double score : scores) text += ShortestText(score) + LineEnd;
    return text + "999" + LineEnd;
}

std::string LinesText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + LineEnd;
    return text;
}

// The folders made for the import, removed again unless the import is kept.
class MadeFolders {
public:
    explicit MadeFolders(const std::string& folder) {
        // Walks up from the folder while the path is missing, putting each missing folder at the
        // front, so made_ runs from outermost to innermost: for a/b/c with only a present, made_
        // holds a/b then a/b/c.
        for (fs::path missing = fs::path(folder).lexically_normal(); !Exists(missing);
             missing = missing.parent_path()) {
            made_.insert(made_.begin(), missing);
        }
        std::error_code error;
        fs::create_directories(folder, error);
        // A path that exists but is not a folder fails too; whatever was made is removed before
        // the throw.
        if (error || !fs::is_directory(folder)) {
            RemoveMade();
            throw Failure("KLASOR OLUSTURULAMADI: " + Printable(folder));
        }
    }
    ~MadeFolders() { RemoveMade(); }
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

    void Keep() { made_.clear(); }

private:
    static bool Exists(const fs::path& path) {
        std::error_code ignored;
        // An empty path, above the top of a relative path, counts as present and ends the walk;
        // symlink_status counts a dangling link as present.
        return path.empty() || fs::exists(fs::symlink_status(path, ignored));
    }

    void RemoveMade() {
        // std::views::reverse would do, but clang 14 cannot build it over g++ 12's library.
        // NOLINTNEXTLINE(modernize-loop-convert)
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) {
            std::error_code ignored;
            fs::remove(*folder, ignored);
        }
        made_.clear();
    }

    std::vector<fs::path> made_;
};

struct NewFile {
    FileTarget target;
    std::string text;
};

void RefuseTheSheet(const NewFile& file, const std::string& sheetPath) {
    if (NameTheSameFile(file.target.Path(), sheetPath)) {
        throw Failure("TABLONUN KENDISI GOREVIN " + file.target.Title() +
                      " OLARAK YAZILAMAZ: " + Printable(file.target.ShownPath()));
    }
}

// A numbers, names or class file of an older class, which would give the new scores its
// numbers, names or components.
std::optional<FileTarget> StaleFile(const fs::path& folder, const char* name, const char* title,
                                    bool written, Existing existing) {
    const fs::path path = folder / name;
    std::error_code ignored;
    // A file written in this import is not stale; symlink_status makes a link count as present
    // even when it points nowhere.
    if (written || !fs::exists(fs::symlink_status(path, ignored))) return std::nullopt;
    return FileTarget(path.string(), path.string(), title, existing);
}

void RemoveStale(const FileTarget& stale) {
    std::error_code error;
    fs::remove(stale.Path(), error);
    // A file that cannot be removed stops the import through FailWithError, before any new file is
    // put in place.
    if (error) stale.FailWithError(error.value());
}

}  // namespace

void WriteJobFolder(const std::string& folder, const ImportedClass& imported,
                    const std::string& sheetPath, Existing existing) {
    const bool withNumbers = !imported.numbers.empty();
    const bool withNames = !imported.names.empty();
    const bool withComponents = !imported.classFile.components.empty();
    MadeFolders made(folder);
    const auto target = [&](const char* name, const char* title) {
        const std::string path = (fs::path(folder) / name).string();
        return FileTarget(path, path, title, existing);
    };
    std::vector<NewFile> files;
    files.push_back({target(ScoreFileName, "NOT DOSYASI"), ScoreFileText(imported.scores)});
    if (withNumbers) {
        files.push_back({target(NumbersFileName, NumbersFileTitle), LinesText(imported.numbers)});
    }
    if (withNames) {
        files.push_back({target(NamesFileName, NamesFileTitle), LinesText(imported.names)});
    }
    if (withComponents) {
        files.push_back({target(ClassFileName, ClassFileTitle), ClassFileText(imported.classFile)});
    }
    // The job file last, so that a job file is there only with what it names.
    files.push_back({target(JobFileName, "GOREV DOSYASI"),
                     JobFileText(sheetPath, withNumbers, withNames, withComponents)});
    // Every target is checked against the sheet before anything is removed or written, so a
    // refusal changes nothing but the folders made.
    for (const NewFile& file : files) RefuseTheSheet(file, sheetPath);
    std::vector<FileTarget> stale;
    for (const auto& [name, title, written] :
         {std::tuple{NumbersFileName, NumbersFileTitle, withNumbers},
          {NamesFileName, NamesFileTitle, withNames},
          {ClassFileName, ClassFileTitle, withComponents}}) {
        if (auto file = StaleFile(folder, name, title, written, existing)) stale.push_back(*file);
    }

    std::vector<PendingFile> pending;
    // All pending files are built before the first stale file is removed, and they are put in
    // place in the order of files.
    for (const NewFile& file : files) pending.emplace_back(file.target, file.text);
    for (const FileTarget& file : stale) RemoveStale(file);
    for (PendingFile& file : pending) file.PutInPlace();
    // The made folders are kept only once every file is in place; a throw before this leaves them
    // to the destructor.
    made.Keep();
}

}  // namespace delkamo
