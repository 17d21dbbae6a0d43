#pragma once

#include <string>
#include <vector>

#include "export/WorkbookTables.h"
#include "report/CompleteFile.h"
#include "sheet/ClassImport.h"

namespace delkamo {

// What only the runs that read or write a sheet need, and with it libcsv, libzip,
// expat and libxlsxwriter: the sheet layer lives in the library libdelkamo-sheets.so,
// which the program loads when a run first needs it, so that a run without sheets
// starts without loading them.
struct SheetOperations {
    // ReadClassSheet (sheet/ClassImport.h).
    ImportedClass (*readClassSheet)(const std::string& path, const ImportColumns& columns,
                                    const std::string& sheetChoice, const MarkReading& reading);
    // DescribeColumn (sheet/ClassImport.h).
    std::string (*describeColumn)(const TakenColumn& column);
    // WriteJobFolder (sheet/JobFolder.h).
    void (*writeJobFolder)(const std::string& folder, const ImportedClass& imported,
                           const std::string& sheetPath, Existing existing);
    // XlsxBytes and OdsBytes (sheet/WorkbookFiles.h).
    std::string (*xlsxBytes)(const std::vector<WorkbookSheet>& sheets);
    std::string (*odsBytes)(const std::vector<WorkbookSheet>& sheets);
};

// The function of the library that gives its operations, with C linkage.
inline constexpr const char* SheetsEntryName = "delkamo_sheet_operations";

// The operations of the sheets library, loaded on the first call (see LoadModule in
// app/Module.h). Throws Failure when the library cannot be loaded.
const SheetOperations& Sheets();

}  // namespace delkamo
