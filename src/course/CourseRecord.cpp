/*
 * Writes a CourseRecord as a TOML document. The text holds a comment opening and the top-level
 * keys, then the tables rule_set, mark, statistics, letters and class. After them come one
 * [[history]] table per entry, oldest first, and a closing [seal] table, and Sealed then ends the
 * text with its checksum line. Writer builds everything in one buffer, out_: Line appends key =
 * value lines and Header appends table headers. The helpers above it render arrays and
 * inline-table rows from TomlString and TomlFloat text. WithHistoryOf carries an earlier record's
 * history into a fresh record.
 */
#include "course/CourseRecord.h"

#include <iterator>

#include "course/RecordChecksum.h"
#include "course/RecordToml.h"

namespace delkamo {

namespace {

// Lines starting with # are TOML comments that a reader skips, but they are still among the bytes
// the checksum covers.
constexpr std::string_view Opening =
    "# DERS KAYDI: BIR DERSIN NOTLANDIRMASI, KULLANILAN KURAL SETI VE AYARLARI,\n"
    "# ISTATISTIKLER, KABUL EDILEN SINIRLAR, HER OGRENCININ NOTU VE HARFI, VE GECMIS.\n"
    "# BUTUNLEME VE ITIRAZ NOTLARI BU KAYDIN ISTATISTIKLERI VE SINIRLARIYLA VERILIR.\n"
    "# PROGRAM BU DOSYAYI OKURKEN DENETLER: SON SATIR, ONCEKI HER BAYTIN SHA-256\n"
    "# SAGLAMA TOPLAMIDIR. ELLE DEGISTIRILMIS BIR KAYIT KABUL EDILMEZ.\n";

// TOML booleans are lowercase.
std::string Flag(bool value) {
    return value ? "true" : "false";
}

// An inline array on one line; e.g. a and b give ["a", "b"] with each text quoted by TomlString.
std::string Strings(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i > 0 ? ", " : "") + TomlString(texts[i]);
    return out + "]";
}

std::string Floats(const std::vector<double>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i > 0 ? ", " : "") + TomlFloat(values[i]);
    return out + "]";
}

// An array of texts, one to a line.
std::string Lines(const std::vector<std::string>& texts) {
    if (texts.empty()) return "[]";
    std::string out = "[\n";
    for (const std::string& text : texts) out += "    " + TomlString(text) + ",\n";
    return out + "]";
}

// An array of inline tables, one to a line.
std::string Rows(const std::vector<std::string>& rows) {
    if (rows.empty()) return "[]";
    std::string out = "[\n";
    for (const std::string& row : rows) out += "    { " + row + " },\n";
    return out + "]";
}

class Writer {
public:
    // out_ is reset to the opening on each call; the fixed order of sections below is the
    // document's layout.
    std::string Text(const CourseRecord& record) {
        out_ = Opening;
        out_ += "\n";
        // Top-level keys come before the first table header, because in TOML any key after a
        // header belongs to that table.
        Line("format", std::to_string(record.format));
        Line("course", TomlString(record.course));
        Line("result_file", TomlString(record.resultFile));
        Line("joint_with", Strings(record.jointWith));
        WriteRuleSet(record);
        WriteMark(record);
        WriteStatistics(record);
        WriteLetters(record);
        WriteClass(record);
        // Each [[history]] header opens a new element of the history array, in stored order.
        for (const RecordEntry& entry : record.history) WriteEntry(entry);
        // Opened last, so the checksum line that ends the text sits in this table.
        out_ += "\n[seal]\n";
        return Sealed(std::move(out_));
    }

private:
    // The value must already be TOML text; Line only adds the key and the equals sign.
    void Line(std::string_view key, const std::string& value) {
        out_.append(key);
        out_ += " = " + value + "\n";
    }

    void Header(std::string_view table) {
        out_ += "\n[";
        out_.append(table);
        out_ += "]\n";
    }

    void WriteRuleSet(const CourseRecord& record) {
        Header("rule_set");
        Line("name", TomlString(record.ruleSetName));
        Line("effective", TomlString(record.ruleSetEffective));
        std::vector<std::string> settings;
        for (const RecordSetting& s : record.settings) {
            // e.g. name = "x", value = 2.5, overridden = true.
            settings.push_back("name = " + TomlString(s.name) + ", value = " + TomlFloat(s.value) +
                               ", overridden = " + Flag(s.overridden));
        }
        Line("settings", Rows(settings));
        // The rule file's whole text as one multi-line string.
        Line("text", TomlMultiLineString(record.ruleSetText));
    }

    void WriteMark(const CourseRecord& record) {
        Header("mark");
        std::vector<std::string> components;
        for (const MarkComponent& c : record.components) {
            components.push_back("name = " + TomlString(c.name) +
                                 ", weight = " + TomlFloat(c.weight));
        }
        Line("components", Rows(components));
        Line("final_component", TomlString(record.finalComponent));
        // TOML has no null, so a missing floor is written as no key.
        if (record.finalFloor) Line("final_floor", TomlFloat(*record.finalFloor));
        Line("rounding", TomlString(record.rounding));
    }

    void WriteStatistics(const CourseRecord& record) {
        Header("statistics");
        Line("student_count", std::to_string(record.studentCount));
        Line("kept_count", std::to_string(record.keptCount));
        Line("absent_count", std::to_string(record.absentCount));
        Line("left_out_below", std::to_string(record.leftOutBelow));
        Line("left_out_above", std::to_string(record.leftOutAbove));
        Line("lower_limit", TomlFloat(record.lowerLimit));
        Line("cap_applied", Flag(record.capApplied));
        Line("mean_exact", TomlString(record.meanExact));
        Line("variance_exact", TomlString(record.varianceExact));
        Line("mean", TomlFloat(record.mean));
        Line("variance", TomlFloat(record.variance));
        Line("standard_deviation", TomlFloat(record.standardDeviation));
        Line("rounded_mean", TomlFloat(record.roundedMean));
        Line("rounded_deviation", TomlFloat(record.roundedDeviation));
    }

    void WriteLetters(const CourseRecord& record) {
        Header("letters");
        Line("table", TomlString(record.table));
        Line("row", TomlString(record.row));
        Line("class_average", TomlFloat(record.classAverage));
        std::vector<std::string> limits;
        for (const RecordLimit& limit : record.limits) {
            std::string row =
                "letter = " + TomlString(limit.letter) + ", points = " + TomlFloat(limit.points);
            // A limit without t_limit or raw_limit omits that key, so a reader takes a missing key
            // as none; raw_limit_excluded is always written.
            if (limit.tLimit) row += ", t_limit = " + TomlFloat(*limit.tLimit);
            if (limit.rawLimit) row += ", raw_limit = " + TomlFloat(*limit.rawLimit);
            row += ", raw_limit_excluded = " + Flag(limit.rawLimitExcluded);
            limits.push_back(row);
        }
        Line("limits", Rows(limits));
    }

    void WriteClass(const CourseRecord& record) {
        Header("class");
        std::vector<std::string> students;
        for (const RecordStudent& s : record.students) {
            students.push_back(
                "number = " + TomlString(s.number) + ", name = " + TomlString(s.name) +
                ", cells = " + Strings(s.cells) + ", raw_mark = " + TomlFloat(s.rawMark) +
                ", status = " + TomlString(s.status) + ", final_floored = " + Flag(s.finalFloored) +
                ", letter = " + TomlString(s.letter));
        }
        Line("students", Rows(students));
    }

    void WriteEntry(const RecordEntry& entry) {
        out_ += "\n[[history]]\n";
        Line("kind", TomlString(entry.kind));
        Line("date", TomlString(entry.date));
        Line("user", TomlString(entry.user));
        Line("offered", Floats(entry.offered));
        Line("entered", Strings(entry.entered));
        Line("accepted", Floats(entry.accepted));
        Line("students", Lines(entry.students));
        Line("note", TomlString(entry.note));
    }

    std::string out_;
};

}  // namespace

std::string CourseRecordText(const CourseRecord& record) {
    // A fresh Writer per call, so calls share no buffer.
    return Writer().Text(record);
}

CourseRecord WithHistoryOf(CourseRecord fresh, const CourseRecord& earlier) {
    // The earlier entries go in front, so the history stays oldest first; e.g. earlier [run,
    // make-up] and fresh [run] give [run, make-up, run]. All other fields come from fresh.
    fresh.history.insert(fresh.history.begin(), earlier.history.begin(), earlier.history.end());
    return fresh;
}

}  // namespace delkamo
