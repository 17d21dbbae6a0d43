#include "app/Import.h"

#include "Failure.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "sheet/JobFolder.h"

namespace delkamo {

int RunImport(const ImportRequest& request) {
    try {
        const ImportedClass imported = ReadClassSheet(request.sheet, request.columns);
        WriteJobFolder(request.folder, imported, request.sheet,
                       request.force ? Existing::Replace : Existing::Keep);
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
