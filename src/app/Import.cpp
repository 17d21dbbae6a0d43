/*
 * Turns a class sheet into a job folder. It reads the rule set that --rules names, reads the sheet
 * with it and writes the folder, and only then tells on stdout which columns were taken. Absent
 * students are counted on stderr. Any Failure along the way is told on stderr and gives
 * ExitFailure.
 */
#include "app/Import.h"

#include "Failure.h"
#include "app/CommandLine.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "app/RuleChoice.h"
#include "app/Sheets.h"
#include "format/NumberText.h"
#include "input/ShownText.h"

namespace delkamo {

namespace {

void TellAbsentees(const ImportedClass& imported) {
    if (imported.absentees == 0) return;
    // Without components the sheet had a single score column, so the message speaks of empty marks
    // written as 0; with components it also names the absence code.
    if (imported.classFile.components.empty()) {
        TellError(std::to_string(imported.absentees) +
                  " OGRENCININ NOTU BOS, 0 OLARAK YAZILDI (SINAVA GIRMEDI)");
    } else {
        TellError(std::to_string(imported.absentees) +
                  " OGRENCI SINAVA GIRMEDI (BOS HUCRE YA DA GIRMEDI KODU), NOT DOSYASINA 0 "
                  "YAZILDI");
    }
}

}  // namespace

int RunImport(const CommandLine& commandLine) {
    const ImportRequest& request = commandLine.import;
    try {
        const std::optional<RuleSet> rules = ReadNamedRuleSet(commandLine);
        // withRules follows whether --rules was given, not whether a set came back, so it can be
        // true while rules is null.
        const MarkReading reading{.withRules = !commandLine.rules.empty(),
                                  .rules = rules ? &*rules : nullptr};
        const SheetOperations& sheets = Sheets();
        const ImportedClass imported =
            sheets.readClassSheet(request.sheet, request.columns, request.sheetChoice, reading);
        sheets.writeJobFolder(request.folder, imported, request.sheet,
                              request.force ? Existing::Replace : Existing::Keep);
        if (!imported.sheetName.empty()) TellOut("SAYFA: " + Printable(imported.sheetName));
        // The score column is named only when no --component was given.
        if (request.columns.components.empty()) {
            TellOut("NOT SUTUNU: " + sheets.describeColumn(imported.scoreColumn));
        }
        // The i-th taken column is shown with the weight of the i-th component of the class file.
        for (std::size_t i = 0; i < imported.componentColumns.size(); ++i) {
            TellOut("BILESEN: " + sheets.describeColumn(imported.componentColumns[i]) + " %" +
                    ShortestText(imported.classFile.components[i].weight));
        }
        TellOut("NUMARA SUTUNU: " +
                (imported.numberColumn ? sheets.describeColumn(*imported.numberColumn) : "YOK"));
        if (imported.nameColumn)
            TellOut("AD SUTUNU: " + sheets.describeColumn(*imported.nameColumn));
        TellOut("GOREV KLASORU HAZIRLANDI: " + request.folder + " (" +
                std::to_string(imported.scores.size()) + " OGRENCI)");
        TellAbsentees(imported);
        return ExitWritten;
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
}

}  // namespace delkamo
