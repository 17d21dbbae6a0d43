/*
 * Turns a course record's text into a CourseRecord and refuses it at the first check that fails.
 * ReadCourseRecord reads a file in chunks under a size cap and hands the text to
 * ParseCourseRecord, which runs a Reader. The Reader runs an ASCII check and the record-syntax
 * recognizer before toml++ parses, then checks the format version, then the checksum over the raw
 * text, then reads every table with its keys checked. Last, it recomputes the statistics from the
 * students and compares them with the stored ones. Each field is named in refusals by a path built
 * from its keys, with one-based indices for array elements.
 */
#include "course/RecordReader.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "Failure.h"
#include "course/RecordChecksum.h"
#include "course/RecordStatistics.h"
#include "course/RecordSyntax.h"
#include "input/InputFile.h"
#include "input/ShownText.h"
#include "rules/TomlFields.h"

namespace delkamo {

namespace {

// The only format version Read accepts; ReadRecord also writes it into every record it returns.
constexpr std::int64_t ReadFormat = 1;

// A class of thousands of students with their cells and a long history stays far below.
constexpr std::size_t LargestRecordBytes = 16 * 1024 * 1024;

// Turns a zero-based index into a one-based path: Indexed("class.students", 2) gives
// "class.students[3]".
std::string Indexed(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i + 1) + "]";
}

// Whether the text's last line is the checksum of every byte before it.
bool ChecksumHolds(std::string_view text) {
    // ChecksumLine always ends with "\n", so a text whose last byte is anything else, or an empty
    // text, cannot hold.
    if (text.empty() || text.back() != '\n') return false;
    // Searching from size-2 skips the text's final newline, so this finds the newline that ends
    // the body. For "a\nchecksum = ...\n" it is at index 1, bodyEnd is 2 and the body is "a\n".
    // With no earlier newline, the body is empty and the whole text must be the checksum line.
    const std::size_t lastLine = text.find_last_of('\n', text.size() - 2);
    const std::size_t bodyEnd = lastLine == std::string_view::npos ? 0 : lastLine + 1;
    return text.substr(bodyEnd) == ChecksumLine(text.substr(0, bodyEnd));
}

// Holds only the shown name and reads with const methods, so one Reader can read any number of
// texts. Its base is built from "DERS KAYDI HATALI: " followed by the shown name.
class Reader : private TomlFields {
public:
    explicit Reader(std::string shownName)
        : TomlFields("DERS KAYDI HATALI: " + shownName), shownName_(std::move(shownName)) {}

    // The order is fixed. The ASCII and syntax gates come first so that toml++ only sees texts in
    // the written forms. The version check comes before the checksum, so a record of another
    // version is refused as unsupported even when its checksum would not hold. The statistics come
    // last because they need the students already read.
    CourseRecord Read(std::string_view text) const {
        RefuseNonAscii(text);
        const toml::table root = Parsed(text);
        CheckFormat(root);
        if (!ChecksumHolds(text)) {
            throw Failure("DERS KAYDI ELLE DEGISTIRILMIS (SAGLAMA TOPLAMI TUTMUYOR): " +
                          shownName_);
        }
        CourseRecord record = ReadRecord(root);
        // Empty when every count and figure agrees; otherwise the name of the first one that
        // differs, which goes into the refusal in parentheses.
        const std::string mismatch = MismatchedStatistic(record);
        if (!mismatch.empty()) {
            throw Failure("DERS KAYDI ISTATISTIKLERI NOTLARIYLA TUTMUYOR: " + shownName_ + " (" +
                          mismatch + ")");
        }
        return record;
    }

private:
    // The program writes every character beyond ASCII as an escape, and toml++ 3.3
    // reaches undefined behaviour on some of them (its bug 295).
    void RefuseNonAscii(std::string_view text) const {
        const auto* const beyond = std::find_if(
            text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        if (beyond == text.end()) return;
        // The line is one more than the newlines before the first byte above 0x7F: a bad byte on
        // the third line has two newlines before it.
        const auto line = 1 + std::count(text.begin(), beyond, '\n');
        throw Failure("DERS KAYDI OKUNAMADI: " + shownName_ + ", SATIR " + std::to_string(line) +
                      ": ASCII OLMAYAN KARAKTER");
    }

    // toml++ 3.3 asserts (undefined behaviour without assertions) on some malformed
    // texts where it should report an error: a table header broken by a line end, an
    // array that goes on with "}". So it reads only texts in the forms a record is written
    // with (RecordSyntax.h).
    toml::table Parsed(std::string_view text) const {
        // A text the recognizer refuses never reaches toml::parse; the refusal gives the line
        // where the recognizer stopped.
        if (const std::optional<int> line = FirstLineOutsideRecordSyntax(text)) {
            throw Failure("DERS KAYDI OKUNAMADI: " + shownName_ + ", SATIR " +
                          std::to_string(*line) + ": TOML YAZIMI HATALI");
        }
        try {
            // The shown name is given as the source path, so toml++'s error positions belong to
            // it.
            return toml::parse(text, shownName_);
        } catch (const toml::parse_error& error) {
            throw Failure("DERS KAYDI OKUNAMADI: " + shownName_ + ", SATIR " +
                          std::to_string(std::max(1U, error.source().begin.line)) + ", SUTUN " +
                          std::to_string(error.source().begin.column) + ": TOML YAZIMI HATALI");
        }
    }

    void CheckFormat(const toml::table& root) const {
        // The format must be an integer, and any value but ReadFormat, including 0 or a negative
        // one, is refused with the number it holds.
        const std::int64_t format = IntegerAt(Required(root, "", "format"), "format");
        if (format != ReadFormat) {
            throw Failure("DERS KAYDI SURUMU DESTEKLENMIYOR: " + shownName_ + " (SURUM " +
                          std::to_string(format) + ")");
        }
    }

    // A required table directly under the root, named in refusals by its key alone.
    const toml::table& TableIn(const toml::table& table, std::string_view key) const {
        return TableAt(Required(table, "", key), std::string(key));
    }

    std::string TextAt(const toml::node& node, const std::string& path) const {
        if (!node.is_string()) Fail(LineOf(node), path, "METIN OLMALI");
        return node.as_string()->get();
    }

    // The match is exact and case-sensitive against the allowed words; a refusal quotes the text
    // that was found.
    std::string OneOf(const toml::node& node, const std::string& path,
                      std::initializer_list<std::string_view> allowed) const {
        std::string text = TextAt(node, path);
        if (std::find(allowed.begin(), allowed.end(), text) == allowed.end()) {
            Fail(LineOf(node), path, "GECERSIZ DEGER: " + Quoted(text));
        }
        return text;
    }

    std::int64_t IntegerAt(const toml::node& node, const std::string& path) const {
        if (!node.is_integer()) Fail(LineOf(node), path, "TAM SAYI OLMALI");
        return node.as_integer()->get();
    }

    // Bounds the value to 0 through INT_MAX so the cast to int keeps it: 3000000000 or -1 is
    // refused.
    int CountAt(const toml::node& node, const std::string& path) const {
        const std::int64_t count = IntegerAt(node, path);
        if (count < 0 || count > std::numeric_limits<int>::max()) {
            Fail(LineOf(node), path, "GECERSIZ SAYI");
        }
        return static_cast<int>(count);
    }

    // An absent key gives none, but a present key must still be a number. minusInfinity is passed
    // on to NumberAt, and among the callers here only raw_limit sets it.
    std::optional<double> OptionalNumber(const toml::table& table, const std::string& path,
                                         std::string_view key, bool minusInfinity = false) const {
        const toml::node* node = table.get(key);
        if (node == nullptr) return std::nullopt;
        return NumberAt(*node, Joined(path, key), minusInfinity);
    }

    std::string Text(const toml::table& table, const std::string& path,
                     std::string_view key) const {
        return TextAt(Required(table, path, key), Joined(path, key));
    }

    double Number(const toml::table& table, const std::string& path, std::string_view key) const {
        return NumberAt(Required(table, path, key), Joined(path, key));
    }

    bool Flag(const toml::table& table, const std::string& path, std::string_view key) const {
        return FlagAt(Required(table, path, key), Joined(path, key));
    }

    int Count(const toml::table& table, const std::string& path, std::string_view key) const {
        return CountAt(Required(table, path, key), Joined(path, key));
    }

    // Every element must be a string; a refusal names the element by its one-based index.
    std::vector<std::string> Texts(const toml::table& table, const std::string& path,
                                   std::string_view key) const {
        const std::string arrayPath = Joined(path, key);
        const toml::array& array = ArrayAt(Required(table, path, key), arrayPath);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < array.size(); ++i) {
            texts.push_back(TextAt(array[i], Indexed(arrayPath, i)));
        }
        return texts;
    }

    std::vector<double> Numbers(const toml::table& table, const std::string& path,
                                std::string_view key) const {
        const std::string arrayPath = Joined(path, key);
        const toml::array& array = ArrayAt(Required(table, path, key), arrayPath);
        std::vector<double> numbers;
        for (std::size_t i = 0; i < array.size(); ++i) {
            numbers.push_back(NumberAt(array[i], Indexed(arrayPath, i)));
        }
        return numbers;
    }

    // Each table of the array at key, read by readOne with its table and its path.
    template <typename ReadOne>
    void ForEachTable(const toml::table& table, const std::string& path, std::string_view key,
                      ReadOne readOne) const {
        const std::string arrayPath = Joined(path, key);
        const toml::array& array = ArrayAt(Required(table, path, key), arrayPath);
        for (std::size_t i = 0; i < array.size(); ++i) {
            const std::string itemPath = Indexed(arrayPath, i);
            readOne(TableAt(array[i], itemPath), itemPath);
        }
    }

    CourseRecord ReadRecord(const toml::table& root) const {
        // The root may hold these keys and no other. All but history are read as required below.
        CheckKeys(root, "",
                  {"format", "course", "result_file", "joint_with", "rule_set", "mark",
                   "statistics", "letters", "class", "history", "seal"});
        CourseRecord record;
        // Set from ReadFormat rather than read again, since CheckFormat has already proved the two
        // equal.
        record.format = static_cast<int>(ReadFormat);
        record.course = Text(root, "", "course");
        record.resultFile = Text(root, "", "result_file");
        record.jointWith = Texts(root, "", "joint_with");
        // Each section fills its own fields of record; ReadStatistics stores the recorded figures
        // that Read compares afterwards.
        ReadRuleSet(TableIn(root, "rule_set"), record);
        ReadMark(TableIn(root, "mark"), record);
        ReadStatistics(TableIn(root, "statistics"), record);
        ReadLetters(TableIn(root, "letters"), record);
        ReadClass(TableIn(root, "class"), record);
        // History may be left out, giving a record with no entries; when present, every element
        // must be a table.
        if (root.contains("history")) {
            ForEachTable(root, "", "history",
                         [&](const toml::table& entry, const std::string& path) {
                             record.history.push_back(ReadEntry(entry, path));
                         });
        }
        // The seal may hold only checksum. Its value is not read, because ChecksumHolds has
        // already compared the raw last line with the body.
        CheckKeys(TableIn(root, "seal"), "seal", {"checksum"});
        return record;
    }

    void ReadRuleSet(const toml::table& table, CourseRecord& record) const {
        const std::string path = "rule_set";
        CheckKeys(table, path, {"name", "effective", "settings", "text"});
        record.ruleSetName = Text(table, path, "name");
        record.ruleSetEffective = Text(table, path, "effective");
        // Settings keep the order in which the text lists them.
        ForEachTable(table, path, "settings", [&](const toml::table& entry, const std::string& at) {
            CheckKeys(entry, at, {"name", "value", "overridden"});
            record.settings.push_back(RecordSetting{.name = Text(entry, at, "name"),
                                                    .value = Number(entry, at, "value"),
                                                    .overridden = Flag(entry, at, "overridden")});
        });
        record.ruleSetText = Text(table, path, "text");
    }

    void ReadMark(const toml::table& table, CourseRecord& record) const {
        const std::string path = "mark";
        CheckKeys(table, path, {"components", "final_component", "final_floor", "rounding"});
        ForEachTable(
            table, path, "components", [&](const toml::table& entry, const std::string& at) {
                CheckKeys(entry, at, {"name", "weight"});
                record.components.push_back(MarkComponent{.name = Text(entry, at, "name"),
                                                          .weight = Number(entry, at, "weight")});
            });
        record.finalComponent = Text(table, path, "final_component");
        // An absent final_floor leaves the record with none.
        record.finalFloor = OptionalNumber(table, path, "final_floor");
        // The rounding must be one of none, cents or integer.
        record.rounding =
            OneOf(Required(table, path, "rounding"), "mark.rounding", {"none", "cents", "integer"});
    }

    void ReadStatistics(const toml::table& table, CourseRecord& record) const {
        const std::string path = "statistics";
        CheckKeys(table, path,
                  {"student_count", "kept_count", "absent_count", "left_out_below",
                   "left_out_above", "lower_limit", "cap_applied", "mean_exact", "variance_exact",
                   "mean", "variance", "standard_deviation", "rounded_mean", "rounded_deviation"});
        // Counts must be whole and from 0 through INT_MAX. The exact mean and variance are kept as
        // the text written, and MismatchedStatistic compares that text with the recomputed
        // rational's text.
        record.studentCount = Count(table, path, "student_count");
        record.keptCount = Count(table, path, "kept_count");
        record.absentCount = Count(table, path, "absent_count");
        record.leftOutBelow = Count(table, path, "left_out_below");
        record.leftOutAbove = Count(table, path, "left_out_above");
        record.lowerLimit = Number(table, path, "lower_limit");
        record.capApplied = Flag(table, path, "cap_applied");
        record.meanExact = Text(table, path, "mean_exact");
        record.varianceExact = Text(table, path, "variance_exact");
        record.mean = Number(table, path, "mean");
        record.variance = Number(table, path, "variance");
        record.standardDeviation = Number(table, path, "standard_deviation");
        record.roundedMean = Number(table, path, "rounded_mean");
        record.roundedDeviation = Number(table, path, "rounded_deviation");
    }

    void ReadLetters(const toml::table& table, CourseRecord& record) const {
        const std::string path = "letters";
        CheckKeys(table, path, {"table", "row", "class_average", "limits"});
        // The letter table must be one of relative, absolute or classic.
        record.table = OneOf(Required(table, path, "table"), "letters.table",
                             {"relative", "absolute", "classic"});
        record.row = Text(table, path, "row");
        record.classAverage = Number(table, path, "class_average");
        ForEachTable(table, path, "limits", [&](const toml::table& entry, const std::string& at) {
            CheckKeys(entry, at,
                      {"letter", "points", "t_limit", "raw_limit", "raw_limit_excluded"});
            // Each limit may give a T limit and a raw limit or leave either out; only the raw
            // limit reads with minusInfinity set.
            record.limits.push_back(
                RecordLimit{.letter = Text(entry, at, "letter"),
                            .points = Number(entry, at, "points"),
                            .tLimit = OptionalNumber(entry, at, "t_limit"),
                            .rawLimit = OptionalNumber(entry, at, "raw_limit", true),
                            .rawLimitExcluded = Flag(entry, at, "raw_limit_excluded")});
        });
    }

    void ReadClass(const toml::table& table, CourseRecord& record) const {
        CheckKeys(table, "class", {"students"});
        ForEachTable(table, "class", "students",
                     [&](const toml::table& entry, const std::string& at) {
                         record.students.push_back(ReadStudent(entry, at));
                     });
    }

    // The status must be one of the four words that SetStatisticsOfMarks counts by; only "kept"
    // marks enter the mean and variance.
    RecordStudent ReadStudent(const toml::table& entry, const std::string& path) const {
        CheckKeys(entry, path,
                  {"number", "name", "cells", "raw_mark", "status", "final_floored", "letter"});
        return RecordStudent{
            .number = Text(entry, path, "number"),
            .name = Text(entry, path, "name"),
            .cells = Texts(entry, path, "cells"),
            .rawMark = Number(entry, path, "raw_mark"),
            .status = OneOf(Required(entry, path, "status"), Joined(path, "status"),
                            {"kept", "absent", "below", "above"}),
            .finalFloored = Flag(entry, path, "final_floored"),
            .letter = Text(entry, path, "letter")};
    }

    // Every key of an entry is required; its kind must be run, make-up or appeal.
    RecordEntry ReadEntry(const toml::table& entry, const std::string& path) const {
        CheckKeys(entry, path,
                  {"kind", "date", "user", "offered", "entered", "accepted", "students", "note"});
        return RecordEntry{.kind = OneOf(Required(entry, path, "kind"), Joined(path, "kind"),
                                         {"run", "make-up", "appeal"}),
                           .date = Text(entry, path, "date"),
                           .user = Text(entry, path, "user"),
                           .offered = Numbers(entry, path, "offered"),
                           .entered = Texts(entry, path, "entered"),
                           .accepted = Numbers(entry, path, "accepted"),
                           .students = Texts(entry, path, "students"),
                           .note = Text(entry, path, "note")};
    }

    std::string shownName_;
};

}  // namespace

CourseRecord ParseCourseRecord(std::string_view text, const std::string& shownName) {
    // The name shown in refusals goes through Printable before the Reader gets it.
    return Reader(Printable(shownName)).Read(text);
}

CourseRecord ReadCourseRecord(const std::string& path) {
    const std::string shownName = Printable(path);
    // InputFile opens the path and names it with "DERS KAYDI" and the shown name in its own
    // refusals.
    InputFile file(path, "DERS KAYDI", shownName);
    std::string text;
    // Reads in 64 KiB chunks, so a file past the cap is refused at most one chunk after it crosses
    // it.
    std::array<char, 64 * 1024> chunk{};
    std::istream& stream = file.Stream();
    // The last read fills less than a chunk and fails, but gcount still holds what it read, so the
    // second test keeps those bytes; the loop ends on a read that gets nothing.
    while (stream.read(chunk.data(), chunk.size()) || stream.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        // Checked after every append, so a file one byte over 16 MiB is refused.
        if (text.size() > LargestRecordBytes) {
            throw Failure("DERS KAYDI COK BUYUK (16 MB'TAN FAZLA): " + shownName);
        }
    }
    // Only bad() marks a read error; reaching the end sets eof and fail, which end the loop
    // normally.
    if (stream.bad()) throw Failure("DERS KAYDI OKUNAMIYOR: " + shownName);
    // Passes the raw path; ParseCourseRecord applies Printable itself, so the name is not made
    // printable twice.
    return ParseCourseRecord(text, path);
}

}  // namespace delkamo
