// The entry of libdelkamo-sheets.so: its operations for the program (app/Sheets.h).
#include "app/Sheets.h"
#include "sheet/ClassImport.h"
#include "sheet/JobFolder.h"
#include "sheet/WorkbookFiles.h"

namespace delkamo {

namespace {

// A constant table in the library's own storage, so the pointer the entry returns stays valid
// while the library is loaded.
constexpr SheetOperations Operations{.readClassSheet = ReadClassSheet,
                                     .describeColumn = DescribeColumn,
                                     .writeJobFolder = WriteJobFolder,
                                     .xlsxBytes = XlsxBytes,
                                     .odsBytes = OdsBytes};

}  // namespace

}  // namespace delkamo

// C linkage and default visibility keep this name unmangled and exported, so the program finds it
// by SheetsEntryName.
extern "C" __attribute__((visibility("default"))) const delkamo::SheetOperations*
delkamo_sheet_operations() {
    return &delkamo::Operations;
}
