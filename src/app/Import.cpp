#include "app/Import.h"

#include <iostream>

#include "Failure.h"
#include "app/ExitStatus.h"
#include "input/ShownText.h"
#include "sheet/JobFolder.h"

namespace delkamo {

int RunImport(const ImportRequest& request) {
    try {
        const ImportedClass imported = ReadClassSheet(request.sheet, request.columns);
        WriteJobFolder(request.folder, imported, request.sheet,
                       request.force ? Existing::Replace : Existing::Keep);
        std::cout << "GOREV KLASORU HAZIRLANDI: " << Printable(request.folder) << " ("
                  << imported.scores.size() << " OGRENCI)\n";
        if (imported.absentees > 0) {
            std::cerr << "delkamo: " << imported.absentees
                      << " OGRENCININ NOTU BOS, 0 OLARAK YAZILDI (SINAVA GIRMEDI)\n";
        }
        return ExitWritten;
    } catch (const Failure& failure) {
        std::cerr << "delkamo: " << failure.what() << '\n';
        return ExitFailure;
    }
}

}  // namespace delkamo
