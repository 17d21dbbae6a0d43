#include "input/Readers.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string_view>

#include "Failure.h"
#include "input/Blanks.h"
#include "input/FieldReader.h"
#include "input/InputFile.h"
#include "input/NamesFile.h"
#include "input/NumberForm.h"
#include "input/NumbersFile.h"
#include "input/PathInFolder.h"
#include "input/ShownText.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// These titles open the files and also label the RunInput entries. InputThatIs ranks inputs by
// comparing against these same constants.
constexpr std::string_view JobFileTitle = "GOREV DOSYASI";
constexpr std::string_view ScoreFileTitle = "NOT DOSYASI";
constexpr int ScorePathLine = 17;
constexpr int SourceMarkLine = 3;
constexpr int LinesBetweenPaths = 4;
// Compared with == after parsing, so any field that parses to 999, such as "999" or "999.0", ends
// the list. The marker is never counted as a score.
constexpr double EndMarker = 999;

// Builds the location suffix of a message; for example, AtLine("X.TSK", 17) gives "X.TSK (SATIR
// 17)".
std::string AtLine(const std::string& file, int line) {
    return file + " (SATIR " + std::to_string(line) + ")";
}

// For example, AtField("N.TXT", 4, 7) gives "N.TXT (SATIR 4, ALAN 7)".
std::string AtField(const std::string& file, int line, int field) {
    return file + " (SATIR " + std::to_string(line) + ", ALAN " + std::to_string(field) + ")";
}

std::string TooLongText() {
    return "COK UZUN (" + std::to_string(FieldReader::MaxFieldLength) + " KARAKTERDEN FAZLA)";
}

// The error_code overload turns a failure into the program's own Failure instead of a
// filesystem_error.
fs::path CurrentDirectory() {
    std::error_code error;
    fs::path directory = fs::current_path(error);
    if (error) throw Failure("CALISMA KLASORU BELIRLENEMEDI, GOREV DOSYASI ARANAMIYOR");
    return directory;
}

// Members are initialised in declaration order, and the order matters. file_ needs shownName_
// already built, and reader_ needs file_'s stream, so reordering the fields would hand over an
// unconstructed member.
class JobFileReader {
public:
    explicit JobFileReader(const fs::path& path)
        : shownName_(Printable(path.string())),
          file_(path.string(), JobFileTitle, shownName_),
          reader_(file_.Stream()) {}

    // A count of zero or less skips nothing. The line number is taken before each skip, so a
    // too-long line is reported at its own number. The end-of-input and read-error checks run
    // before the too-long check.
    void SkipLines(int count) {
        for (int i = 0; i < count; ++i) {
            const int line = reader_.Line();
            const ReadOutcome outcome = reader_.SkipLine();
            CheckNotEnded(outcome);
            if (outcome == ReadOutcome::TooLong) {
                throw Failure("GOREV DOSYASINDA SATIR " + TooLongText() + ": " +
                              AtLine(shownName_, line));
            }
        }
    }

    // The first field of the line the reader stands on, trimmed; the reader then
    // stands on the next line.
    std::string ReadFreeField() {
        const int line = reader_.Line();
        const FieldView field = reader_.ReadFieldView();
        CheckNotEnded(field.outcome);
        if (field.outcome == ReadOutcome::TooLong) {
            throw Failure("GOREV DOSYASINDA SATIR " + TooLongText() + ": " +
                          AtLine(shownName_, line));
        }
        // Copied into a string before the skip, because the skip may overwrite the text that
        // field.text views.
        std::string text(TrimBlanks(field.text));  // before the skip reads on
        // When reading the field already moved the reader to the next line, nothing more is
        // skipped; otherwise the rest of the line is dropped. Either way, each call consumes
        // exactly one line.
        if (reader_.Line() == line) SkipLines(1);
        return text;
    }

    int Line() const { return reader_.Line(); }

    // A path field, trimmed; pathTitle names the file the path is for.
    std::string ReadPath(std::string_view pathTitle) {
        const int line = reader_.Line();
        const FieldView field = reader_.ReadFieldView();
        CheckNotEnded(field.outcome);
        // Every message names the file the path is for, the problem, and the job file's line where
        // the field began.
        auto problem = [&](const std::string& what) {
            return Failure("GOREV DOSYASINDA " + std::string(pathTitle) + "NIN YOLU " + what +
                           ": " + AtLine(shownName_, line));
        };
        if (field.outcome == ReadOutcome::TooLong) throw problem(TooLongText());
        const std::string_view path = TrimBlanks(field.text);
        if (path.empty()) throw problem("BOS");
        // Calls made with c_str(), such as stat, would stop at an embedded NUL and look at a
        // different path, so such a path is refused here.
        if (path.find('\0') != std::string_view::npos) {
            throw problem("GECERSIZ BIR KARAKTER (NUL) ICERIYOR");
        }
        return std::string(path);
    }

private:
    void CheckNotEnded(ReadOutcome outcome) const {
        if (outcome == ReadOutcome::EndOfInput) {
            throw Failure("GOREV DOSYASI 22 SATIRDAN KISA: " + shownName_);
        }
        if (outcome == ReadOutcome::InputError) {
            throw Failure("GOREV DOSYASI OKUNAMIYOR: " + shownName_);
        }
    }

    std::string shownName_;
    InputFile file_;
    FieldReader reader_;
};

class ScoreFileReader {
public:
    // path is the resolved file that gets opened, and shownPath is the spelling from the job file
    // that messages use. The members depend on each other in declaration order, as in
    // JobFileReader.
    ScoreFileReader(const std::string& path, const std::string& shownPath)
        : shownName_(Printable(shownPath)),
          file_(path, ScoreFileTitle, shownName_),
          reader_(file_.Stream()) {}

    // The next field as a number; fieldNumber counts the fields from 1.
    double ReadScoreField(int fieldNumber) {
        // A field that ReadPlainDecimalField gives no value for goes the longer way: it is read as
        // text and parsed by FieldNumber.
        if (const auto plain = reader_.ReadPlainDecimalField()) return *plain;
        // Taken before the read, so messages name the line where the field began.
        const int line = reader_.Line();
        const FieldView field = reader_.ReadFieldView();
        switch (field.outcome) {
            case ReadOutcome::EndOfInput:
                throw Failure("NOT DOSYASI 999 BITIS ISARETINDEN ONCE BITTI: " +
                              AtLine(shownName_, line));
            case ReadOutcome::InputError:
                throw Failure("NOT DOSYASI OKUNAMIYOR: " + shownName_);
            case ReadOutcome::TooLong:
                throw Failure("NOT DOSYASINDA " + TooLongText() + " ALAN " + Quoted(field.text) +
                              ": " + AtField(shownName_, line, fieldNumber));
            case ReadOutcome::Done:
                break;
        }
        // Not a number for FieldNumber. If LeadingNumberLength covers the whole trimmed text, the
        // field has a number's form but no value, and it is reported as too large. Anything left
        // over after the number makes it "not a number".
        if (const auto value = FieldNumber(field.text)) return *value;
        const std::string_view number = TrimBlanks(field.text);
        const bool tooLarge = LeadingNumberLength(number) == number.size();
        throw Failure(std::string(tooLarge ? "NOT DOSYASINDA COK BUYUK SAYI "
                                           : "NOT DOSYASINDA SAYI OLMAYAN ALAN ") +
                      Quoted(field.text) + ": " + AtField(shownName_, line, fieldNumber));
    }

    int Line() const { return reader_.Line(); }
    const std::string& ShownName() const { return shownName_; }

private:
    std::string shownName_;
    InputFile file_;
    FieldReader reader_;
};

// The first score sets both extremes, so the zero defaults never stand as the lowest or highest.
// For example, scores 70, 40 and 85 give lowest 40, highest 85 and sum 195. This must run before
// Append, since N() == 0 marks the first score.
void AddScore(ScoreRead& read, double score) {
    if (read.scores.N() == 0) {
        read.lowestScore = score;
        read.highestScore = score;
    } else {
        if (score < read.lowestScore) read.lowestScore = score;
        if (score > read.highestScore) read.highestScore = score;
    }
    read.scoreSum += score;
    read.scores.Append(score);
}

// The sheet a job folder was imported from, when its job file records one.
std::string ReadSourceSheet(JobFileReader& job) {
    job.SkipLines(SourceMarkLine - job.Line());
    const std::string mark = job.ReadFreeField();
    const std::string sheet = job.ReadFreeField();
    return mark == SourceSheetMark || mark == CsvSourceSheetMark ? sheet : std::string();
}

// True when the file at path exists and is the one whose status is given.
bool IsTheFile(const struct stat& status, const char* path) {
    // stat follows symbolic links, so two paths to one file share st_dev and st_ino, and so do two
    // hard links. A path stat cannot read is never the file.
    struct stat other {};
    return stat(path, &other) == 0 && other.st_dev == status.st_dev &&
           other.st_ino == status.st_ino;
}

// The input that is the file whose status is given: the score file before the job file
// before the others, whatever their order in inputs; none when no input is.
const RunInput* InputThatIs(const struct stat& status, const std::vector<RunInput>& inputs) {
    // Rank 0 is the score file, 1 the job file, and 2 the rest.
    const auto rank = [](const RunInput& input) {
        if (input.title == ScoreFileTitle) return 0;
        return input.title == JobFileTitle ? 1 : 2;
    };
    const RunInput* found = nullptr;
    for (const RunInput& input : inputs) {
        // An input is stat'ed only if it would outrank the current find, so each input is looked
        // at at most once. For example, with the job file listed before the score file and both
        // matching, the job file is found first and then replaced by the score file.
        if ((!found || rank(input) < rank(*found)) && IsTheFile(status, input.path.c_str())) {
            found = &input;
        }
    }
    return found;
}

// Writing the result over an input would destroy it. A result file that does not exist
// yet is none of them; one that does is looked at once, and each input once.
void RefuseResultPathOverAnInput(const JobPaths& paths) {
    // The result path is resolved exactly as the run will open it, through the job's folder.
    const std::string result = PathInFolder(paths.folder.native(), paths.resultFilePath);
    struct stat resultStatus {};
    // A result file that does not exist cannot be any existing input, so no inputs are listed or
    // stat'ed.
    if (stat(result.c_str(), &resultStatus) != 0) return;
    const std::vector<RunInput> inputs = FilesTheRunReads(paths);
    const RunInput* const input = InputThatIs(resultStatus, inputs);
    if (!input) return;
    // Messages quote the paths as the job file writes them, made printable.
    const std::string resultLine = "SATIR 22 \"" + Printable(paths.resultFilePath) + "\"";
    const std::string shownJob = Printable(paths.jobFilePath);
    if (input->title == ScoreFileTitle) {
        throw Failure(
            "GOREV DOSYASINDA SONUC DOSYASI NOT DOSYASININ UZERINE YAZILAMAZ: " + resultLine +
            " VE SATIR 17 \"" + Printable(paths.scoreFilePath) + "\" AYNI DOSYA: " + shownJob);
    }
    if (input->title == JobFileTitle) {
        throw Failure("GOREV DOSYASINDA SONUC DOSYASI GOREV DOSYASININ UZERINE YAZILAMAZ: " +
                      resultLine + " GOREV DOSYASININ KENDISI: " + shownJob);
    }
    throw Failure(
        std::string("GOREV DOSYASINDA SONUC DOSYASI OKUNAN BIR DOSYANIN UZERINE YAZILAMAZ: ")
            .append(resultLine)
            .append(" ")
            .append(input->title)
            .append(" \"")
            .append(Printable(input->path))
            .append("\" ILE AYNI DOSYA: ")
            .append(shownJob));
}

}  // namespace

// The job file is read through an absolute path, so the check resolves paths against that folder.
// folder is then cleared, so later resolution of relative paths starts from the current directory,
// which is the same place.
JobPaths ReadJobFile() {
    JobPaths paths = ReadJobFile(CurrentDirectory() / JobFileName);
    paths.folder.clear();
    return paths;
}

JobPaths ReadJobFile(const fs::path& jobFile) {
    JobPaths paths = ReadJobFileUnchecked(jobFile);
    // Checked only after the whole job file has been read, so read errors are reported before a
    // clash.
    RefuseResultPathOverAnInput(paths);
    return paths;
}

JobPaths ReadJobFileUnchecked(const fs::path& jobFile) {
    // The reads follow the file's line order (sheet, score path, then result path), because the
    // reader only moves forward.
    JobFileReader job(jobFile);
    JobPaths paths;
    paths.jobFilePath = jobFile.string();
    // Relative score and result paths, and the numbers and names files, resolve against this
    // folder.
    paths.folder = jobFile.parent_path();
    paths.sourceSheet = ReadSourceSheet(job);
    job.SkipLines(ScorePathLine - job.Line());
    paths.scoreFilePath = job.ReadPath("NOT DOSYASI");
    job.SkipLines(LinesBetweenPaths);
    paths.resultFilePath = job.ReadPath("SONUC DOSYASI");
    return paths;
}

// For example, folder "/a/b" with path "n.txt" gives "/a/b/n.txt", and folder "/a/b/" gives the
// same. An absolute path "/x" stays "/x".
fs::path InFolder(const fs::path& folder, const std::string& path) {
    // The same path as folder / path, put together as text and parsed once, where
    // operator/ copies the folder's parsed parts and parses again.
    if (folder.empty() || path.starts_with('/')) return path;
    const std::string& text = folder.native();
    return text.ends_with('/') ? text + path : text + '/' + path;
}

bool NameTheSameFile(const fs::path& one, const fs::path& other) {
    struct stat first {};
    // If the first path does not exist, the result is false without the second being looked at.
    return stat(one.c_str(), &first) == 0 && IsTheFile(first, other.c_str());
}

std::vector<RunInput> FilesTheRunReads(const JobPaths& paths) {
    const std::string& folder = paths.folder.native();
    std::vector<RunInput> inputs{
        {.path = paths.jobFilePath, .title = std::string(JobFileTitle)},
        {.path = PathInFolder(folder, paths.scoreFilePath), .title = std::string(ScoreFileTitle)},
        {.path = PathInFolder(folder, NumbersFileName), .title = "NUMARA DOSYASI"},
        {.path = PathInFolder(folder, NamesFileName), .title = NamesFileTitle}};
    // The sheet is listed only when ReadSourceSheet found a mark.
    if (!paths.sourceSheet.empty()) {
        inputs.push_back({.path = paths.sourceSheet, .title = "KAYNAK TABLO"});
    }
    return inputs;
}

ScoreRead ReadScoreList(const std::string& scoreFilePath, const fs::path& folder) {
    // The file is opened at its resolved path, but messages show it as the job file writes it.
    ScoreFileReader file(PathInFolder(folder.native(), scoreFilePath), scoreFilePath);
    ScoreRead read;
    // fieldNumber counts every field from 1, including the marker, so messages match the field's
    // place in the file.
    for (int fieldNumber = 1;; ++fieldNumber) {
        const int line = file.Line();
        const double value = file.ReadScoreField(fieldNumber);
        // The marker is tested before IsFull, so a full list that is followed by the marker is
        // accepted. Only a further non-marker field throws.
        if (value == EndMarker) break;
        if (read.scores.IsFull()) {
            throw Failure(
                "NOT DOSYASINDA 999'DAN FAZLA NOT VAR, ILK 1000 ALANDA 999 BITIS ISARETI YOK: " +
                AtField(file.ShownName(), line, fieldNumber));
        }
        AddScore(read, value);
        // Checked after each score, since a sum of finite doubles can overflow to infinity. The
        // message names the field whose score made it overflow.
        if (!std::isfinite(read.scoreSum)) {
            throw Failure("NOT DOSYASINDAKI NOTLARIN TOPLAMI COK BUYUK: " +
                          AtField(file.ShownName(), line, fieldNumber));
        }
    }
    // A marker in the very first field leaves no scores, and that is refused.
    if (read.scores.N() == 0) {
        throw Failure("NOT DOSYASINDA 999 BITIS ISARETINDEN ONCE HIC NOT YOK: " + file.ShownName());
    }
    return read;
}

}  // namespace delkamo
