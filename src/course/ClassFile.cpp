/*
 * Writes and reads the class file, a tab-separated text with escaped fields. ClassFileText emits
 * the title, the reading notes, one line per component and one line per student, ending with a raw
 * mark computed from the cells. ReadClassFile loads the whole file through ClassFileLines and
 * splits and unescapes each tagged line. It also requires that components come before students and
 * that each student line has one cell per component. Lines without a tag followed by a tab, such
 * as the notes and blank lines, are skipped after the title.
 */
#include "course/ClassFile.h"

#include <algorithm>
#include <iterator>

#include "Failure.h"
#include "format/NumberText.h"
#include "input/InputFile.h"
#include "input/SheetScore.h"
#include "input/ShownText.h"

namespace delkamo {

namespace {

constexpr const char* LineEnd = "\r\n";
constexpr const char* TitleLine = "DELKAMO BILESEN DOSYASI";
constexpr const char* ComponentTag = "BILESEN";
constexpr const char* StudentTag = "OGRENCI";
constexpr const char* AbsentMark = "GIRMEDI";
// The cap on the file's size; the read fails once the text passes it.
constexpr std::size_t LargestClassFileBytes = 8 * 1024 * 1024;

const char* const HowToRead[] = {
    "=======================",
    "DERSIN SINAVLARI (BILESENLER), YUZDE AGIRLIKLARI VE HER OGRENCININ TABLODAKI",
    "HUCRELERI. PROGRAM HAM NOTLARI BU HUCRELERDEN YENIDEN HESAPLAR.",
    R"(ALANLAR SEKMEYLE AYRILIR. BIR ALANIN ICINDE \ YERINE \\, SEKME YERINE \t,)",
    R"(SATIR SONU YERINE \r VE \n YAZILIR.)",
    "BILESEN SATIRI: BILESEN, SUTUN BASLIGI, YUZDE AGIRLIK (TOPLAMLARI 100).",
    "OGRENCI SATIRI: OGRENCI, NUMARA (TABLODA NUMARA SUTUNU YOKSA BOS), HER",
    "BILESENIN HUCRESI (BILESENLERIN SIRASIYLA, TABLODAKI GIBI), HAM NOT.",
    "HAM NOT: AGIRLIKLI TOPLAM, NOT DOSYASINDAKI GIBI; BIR HUCRE BOS YA DA GIRMEDI",
    "KODUYSA GIRMEDI (NOT DOSYASINDA 0). OGRENCILER NOT DOSYASININ SIRASINDADIR.",
};

// Each character is mapped on its own, so no raw tab or line break stays in a field; e.g. a, TAB,
// b, backslash becomes a\tb\\. SplitFields undoes it.
std::string Escaped(std::string_view field) {
    std::string escaped;
    for (const char c : field) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string FieldsLine(const std::vector<std::string>& fields) {
    std::string line;
    // Every caller puts a non-empty tag first, so each later field, even an empty one, gets its
    // tab.
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + Escaped(field);
    return line + LineEnd;
}

// The raw mark as the score file holds it; GIRMEDI when a cell is no mark.
std::string RawMarkText(const std::vector<MarkComponent>& components,
                        const std::vector<std::string>& cells) {
    std::vector<double> marks;
    for (const std::string& cell : cells) {
        const std::optional<double> mark = SheetScore(cell);
        // A cell SheetScore cannot read turns the whole line's mark into GIRMEDI; no partial sum
        // is written.
        if (!mark) return AbsentMark;
        marks.push_back(*mark);
    }
    // Unrounded, whatever rounding a rule set would later apply.
    return ShortestText(WeightedRawMark(components, marks, RawRounding::None));
}

std::string StudentLine(const std::vector<MarkComponent>& components,
                        const ClassFileStudent& student) {
    // Field order: tag, number, cells in component order, raw mark; StudentOf takes the number and
    // the cells back by these positions.
    std::vector<std::string> fields{StudentTag, student.number};
    fields.insert(fields.end(), student.cells.begin(), student.cells.end());
    fields.push_back(RawMarkText(components, student.cells));
    return FieldsLine(fields);
}

// Reads a class file's lines, one at a time, naming the file and line in failures.
class ClassFileLines {
public:
    // Reads the whole file into text_ in 64 KiB pieces until end of file or until the size passes
    // the cap, so at most one piece beyond 8 MiB is read before failing.
    explicit ClassFileLines(const std::string& path) : shownName_(Printable(path)) {
        InputFile file(path, ClassFileTitle, shownName_);
        std::istream& stream = file.Stream();
        char piece[64 * 1024];
        while (stream && text_.size() <= LargestClassFileBytes) {
            stream.read(piece, sizeof piece);
            text_.append(piece, static_cast<std::size_t>(stream.gcount()));
        }
        // Reaching end of file sets eofbit and failbit, which is the normal end; only badbit means
        // a read error.
        if (stream.bad()) Fail("OKUNAMIYOR");
        if (text_.size() > LargestClassFileBytes) Fail("COK BUYUK (8 MB'TAN FAZLA)");
        // rest_ views text_, so text_ must not change after this point.
        rest_ = text_;
    }

    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        // Without a newline, find returns npos and end becomes the text size, so a last line
        // without an LF is still read.
        const std::size_t end = std::min(rest_.find('\n'), rest_.size());
        line = rest_.substr(0, end);
        // Makes CR LF and bare LF lines read alike.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Skips the LF; the min keeps a last line without one from running past the end.
        rest_.remove_prefix(std::min(end + 1, rest_.size()));
        ++number_;
        return true;
    }

    // number_ is 0 until the first Next, so a failure while loading the file names no line.
    [[noreturn]] void Fail(const std::string& what) const {
        throw Failure(std::string(ClassFileTitle) + " " + what + ": " + shownName_ +
                      (number_ > 0 ? " (SATIR " + std::to_string(number_) + ")" : ""));
    }

private:
    std::string shownName_;
    std::string text_;
    std::string_view rest_;
    int number_ = 0;
};

std::vector<std::string> SplitFields(std::string_view line, const ClassFileLines& lines) {
    // Starts with one field, so n tabs give n+1 fields and an empty line gives one empty field;
    // e.g. BILESEN, TAB, Vize, TAB, 40 gives three fields.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            fields.emplace_back();
        } else if (line[i] != '\\') {
            fields.back() += line[i];
        } else {
            // A lone backslash at the end reads as '\0' and fails like any unknown escape.
            const char next = i + 1 < line.size() ? line[++i] : '\0';
            switch (next) {
                case '\\':
                    fields.back() += '\\';
                    break;
                case 't':
                    fields.back() += '\t';
                    break;
                case 'r':
                    fields.back() += '\r';
                    break;
                case 'n':
                    fields.back() += '\n';
                    break;
                default:
                    lines.Fail("ICINDE GECERSIZ TERS EGIK CIZGI VAR");
            }
        }
    }
    return fields;
}

// A component or student line: its tag, then a tab. Other lines are for the reader's eye.
bool IsTagged(std::string_view line, std::string_view tag) {
    // The tag must be followed at once by a tab. A line such as "BILESEN SATIRI:" in the notes has
    // a space there and is skipped.
    return line.starts_with(tag) && line.size() > tag.size() && line[tag.size()] == '\t';
}

MarkComponent ComponentOf(const std::vector<std::string>& fields, const ClassFileLines& lines) {
    // Exactly the tag, the name and the weight.
    if (fields.size() != 3) lines.Fail("BILESEN SATIRINDA AD VE AGIRLIK OLMALI");
    // Only that each weight is a number is checked; ReadClassFile checks no total of the weights.
    const std::optional<double> weight = SheetScore(fields[2]);
    if (!weight) lines.Fail("ICINDE SAYI OLMAYAN AGIRLIK VAR " + Quoted(fields[2]));
    return {.name = fields[1], .weight = *weight};
}

ClassFileStudent StudentOf(std::vector<std::string> fields, std::size_t componentCount,
                           const ClassFileLines& lines) {
    // Tag, number, one cell per component and the raw mark; e.g. 2 components need 5 fields.
    if (fields.size() != componentCount + 3) {
        lines.Fail("ICINDE HUCRE SAYISI BILESEN SAYISINA (" + std::to_string(componentCount) +
                   ") UYMAYAN SATIR VAR");
    }
    // The written raw mark is dropped and only the cells are kept.
    return {.number = std::move(fields[1]),
            .cells = std::vector<std::string>(std::make_move_iterator(fields.begin() + 2),
                                              std::make_move_iterator(fields.end() - 1))};
}

}  // namespace

std::string ClassFileText(const ClassFile& file) {
    // Title, notes, a blank line, the component lines, a blank line, then the student lines.
    std::string text = std::string(TitleLine) + LineEnd;
    for (const char* line : HowToRead) text += std::string(line) + LineEnd;
    text += LineEnd;
    for (const MarkComponent& component : file.components) {
        text += FieldsLine({ComponentTag, component.name, ShortestText(component.weight)});
    }
    text += LineEnd;
    for (const ClassFileStudent& student : file.students) {
        text += StudentLine(file.components, student);
    }
    return text;
}

ClassFile ReadClassFile(const std::string& path) {
    ClassFileLines lines(path);
    std::string_view line;
    // The first line, without its CR, must equal the title exactly.
    if (!lines.Next(line) || line != TitleLine) lines.Fail("DEGIL");
    ClassFile file;
    while (lines.Next(line)) {
        if (IsTagged(line, ComponentTag)) {
            // All components must come before any student, so every student line is checked
            // against the final component count.
            if (!file.students.empty()) lines.Fail("ICINDE OGRENCILERDEN SONRA BILESEN VAR");
            file.components.push_back(ComponentOf(SplitFields(line, lines), lines));
        } else if (IsTagged(line, StudentTag)) {
            if (file.components.empty()) lines.Fail("ICINDE BILESENLERDEN ONCE OGRENCI VAR");
            file.students.push_back(
                StudentOf(SplitFields(line, lines), file.components.size(), lines));
        }
    }
    // A file with no component line fails even when it also has no students.
    if (file.components.empty()) lines.Fail("ICINDE HIC BILESEN YOK");
    return file;
}

}  // namespace delkamo
