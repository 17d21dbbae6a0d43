/*
 * Letters make-up finals from a sheet against a course record. It reads the record and its rule
 * set, refuses a different --rules set, and reads the sheet's final column. Each sheet student is
 * matched by number to the record and lettered, and the history entry is added. Both outputs are
 * built as PendingFile objects before either is put in place, so a failure while reading or
 * lettering writes nothing. The CSV goes in place before the record.
 */
#include "app/LettersFrom.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Failure.h"
#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/Exports.h"
#include "app/Messages.h"
#include "app/RuleChoice.h"
#include "app/Sheets.h"
#include "course/MakeUp.h"
#include "course/RecordReader.h"
#include "course/RecordStamp.h"
#include "export/ResultsCsv.h"
#include "input/ShownText.h"
#include "report/CompleteFile.h"

namespace delkamo {

namespace {

// The title under which the record file's target is shown.
constexpr const char* RecordTitle = "DERS KAYDI";

// The CSV's place, refused when it would write over the record or the sheet.
FileTarget CsvTarget(const CommandLine& c) {
    FileTarget target(c.exports.csv, Printable(c.exports.csv), CsvFileTitle);
    // Both the record and the sheet are checked, so the CSV can never replace a file this run
    // reads.
    for (const std::string& input : {c.lettersFrom, c.paths.front()}) {
        if (NameOneFile(target.ReplacedPath(), input)) {
            throw Failure("CSV DOSYASI OKUNAN DOSYANIN YERINE YAZILAMAZ: " +
                          Printable(target.ShownPath()) + " (" + Printable(input) + ")");
        }
    }
    return target;
}

std::string RuleSetShown(const std::string& name, const std::string& effective) {
    // With an empty effective text the name is shown alone; otherwise it is "name (effective)".
    return effective.empty() ? name : name + " (" + effective + ")";
}

void RefuseAnotherRuleSet(const CommandLine& c, const CourseRecord& record,
                          const std::optional<RuleSet>& recorded) {
    // Without --rules there is nothing to compare, and the record's own set is used.
    if (c.rules.empty()) return;
    const std::optional<RuleSet> given = ReadNamedRuleSet(c);
    // A missing given set stands for classic. When both sets have the same text but still differ,
    // only the settings differ, and the message says so.
    if (IsSameRuleSet(given, recorded)) return;
    throw Failure("DERS KAYDI BASKA BIR KURAL SETI SURUMUNE AIT: KAYITTA " +
                  RuleSetShown(record.ruleSetName, record.ruleSetEffective) + ", VERILEN " +
                  (given ? RuleSetShown(given->name, given->effective) : "classic") +
                  (given && recorded && given->text == recorded->text ? " (AYARLAR FARKLI)" : ""));
}

const RecordStudent& RecordedStudent(const CourseRecord& record, const ImportedClass& sheet,
                                     std::size_t i, const std::string& sheetShown) {
    // The first recorded student with the sheet's number is taken. An unknown number stops the
    // whole run, naming its sheet row.
    const auto found =
        std::find_if(record.students.begin(), record.students.end(),
                     [&](const RecordStudent& s) { return s.number == sheet.numbers[i]; });
    if (found == record.students.end()) {
        throw Failure("DERS KAYDINDA OLMAYAN OGRENCI NUMARASI " + Quoted(sheet.numbers[i]) + ": " +
                      sheetShown + " (SATIR " + std::to_string(sheet.rows[i]) + ")");
    }
    return *found;
}

// The CSV gets a name column when any recorded student has a name.
bool HasNames(const CourseRecord& record) {
    return std::any_of(record.students.begin(), record.students.end(),
                       [](const RecordStudent& s) { return !s.name.empty(); });
}

struct Lettering {
    std::vector<LetteredRow> rows;
    std::vector<std::string> history;
};

Lettering LetterTheSheet(const CourseRecord& record, const RuleSet* rules,
                         const ImportedClass& sheet, const std::string& sheetShown,
                         const std::string& recordShown) {
    const std::size_t finalIndex = FinalComponentIndex(record, recordShown);
    Lettering lettering;
    for (std::size_t i = 0; i < sheet.numbers.size(); ++i) {
        const RecordStudent& student = RecordedStudent(record, sheet, i, sheetShown);
        // The sheet was read with the final as its only component, so the first cell holds the new
        // final mark.
        const std::string& newFinal = sheet.classFile.students[i].cells.front();
        const MakeUpLetter made =
            LetterMakeUp(record, rules, student, finalIndex, newFinal, recordShown);
        lettering.rows.push_back(
            {.number = student.number,
             .name = student.name,
             .cells = made.cells,
             .rawMark = made.absent ? std::nullopt : std::optional<double>(made.rawMark),
             .tScore = made.tScore,
             .letter = made.letter,
             .previousLetter = student.letter});
        // One history text per student, in the same order as the rows.
        lettering.history.push_back(MakeUpHistoryText(record, student, finalIndex, made));
    }
    return lettering;
}

ImportedClass ReadFinals(const std::string& path, const CourseRecord& record, const RuleSet* rules,
                         const std::string& recordShown) {
    const std::string& final = record.components[FinalComponentIndex(record, recordShown)].name;
    ImportColumns columns;
    // A single component with weight 100, whose column is looked up by the final's name in the
    // record.
    columns.components = {{.column = final, .weight = 100}};
    ImportedClass sheet =
        Sheets().readClassSheet(path, columns, {}, {.withRules = rules != nullptr, .rules = rules});
    // A number column is required because students are matched to the record by number.
    if (!sheet.numberColumn)
        throw Failure("TABLODA OGRENCI NUMARASI SUTUNU YOK: " + Printable(path));
    return sheet;
}

RecordEntry MakeUpEntry(std::vector<std::string> students, const std::string& sheetPath) {
    const EntryStamp stamp = CurrentStamp();
    return {.kind = "make-up",
            .date = stamp.date,
            .user = stamp.user,
            .students = std::move(students),
            .note = "TABLO: " + sheetPath};
}

}  // namespace

int RunLettersFrom(const CommandLine& commandLine) {
    const std::string& recordPath = commandLine.lettersFrom;
    const std::string& sheetPath = commandLine.paths.front();
    try {
        // The CSV's place is checked before anything is read.
        const FileTarget csvTarget = CsvTarget(commandLine);
        const FileTarget recordTarget(recordPath, Printable(recordPath), RecordTitle);
        const CsvStyle style = CsvStyleNamed(commandLine.exports.csvStyle);
        CourseRecord record = ReadCourseRecord(recordPath);
        const std::optional<RuleSet> rules = RecordRuleSet(record, Printable(recordPath));
        RefuseAnotherRuleSet(commandLine, record, rules);
        const RuleSet* recordRules = rules ? &*rules : nullptr;
        const ImportedClass sheet =
            ReadFinals(sheetPath, record, recordRules, Printable(recordPath));
        Lettering lettering =
            LetterTheSheet(record, recordRules, sheet, Printable(sheetPath), Printable(recordPath));
        PendingFile csv(csvTarget,
                        LetteredCsv(record.components, HasNames(record), lettering.rows, style));
        // The entry is appended before the record text is built, so the written record holds it.
        record.history.push_back(MakeUpEntry(std::move(lettering.history), sheetPath));
        PendingFile recordFile(recordTarget, CourseRecordText(record));
        csv.PutInPlace();
        TellOut("HARFLENDI: " + std::to_string(lettering.rows.size()) +
                " OGRENCI: " + commandLine.exports.csv);
        recordFile.PutInPlace();
        TellOut("DERS KAYDINA EKLENDI: " + recordPath);
        return ExitWritten;
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
}

}  // namespace delkamo
