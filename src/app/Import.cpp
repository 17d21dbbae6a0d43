#include "app/Import.h"

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "input/ShownText.h"
#include "sheet/JobFolder.h"

namespace delkamo {

int RunImport(const ImportRequest& request) {
    try {
        const ImportedClass imported =
            ReadClassSheet(request.sheet, request.columns, request.sheetChoice);
        WriteJobFolder(request.folder, imported, request.sheet,
                       request.force ? Existing::Replace : Existing::Keep);
        if (!imported.sheetName.empty()) TellOut("SAYFA: " + Printable(imported.sheetName));
        TellOut("NOT SUTUNU: " + DescribeColumn(imported.scoreColumn));
        TellOut("NUMARA SUTUNU: " +
                (imported.numberColumn ? DescribeColumn(*imported.numberColumn) : "YOK"));
        if (imported.nameColumn) TellOut("AD SUTUNU: " + DescribeColumn(*imported.nameColumn));
        TellOut("GOREV KLASORU HAZIRLANDI: " + request.folder + " (" +
                std::to_string(imported.scores.size()) + " OGRENCI)");
        if (imported.absentees > 0) {
            TellError(std::to_string(imported.absentees) +
                      " OGRENCININ NOTU BOS, 0 OLARAK YAZILDI (SINAVA GIRMEDI)");
        }
        return ExitWritten;
    } catch (const Failure& failure) {
        TellError(failure.what());
        return ExitFailure;
    }
}

}  // namespace delkamo
