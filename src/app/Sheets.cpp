/*
 * Gives the sheets library's operations, loading libdelkamo-sheets.so only when first asked.
 */
#include "app/Sheets.h"

#include "app/Module.h"

namespace delkamo {

namespace {

constexpr Module SheetsModule{
    .fileName = "libdelkamo-sheets.so", .entryName = SheetsEntryName, .shownName = "TABLO"};

}  // namespace

const SheetOperations& Sheets() {
    // A function-local static: the first call loads the module and later calls reuse it.
    static const auto& operations = LoadModule<SheetOperations>(SheetsModule);
    return operations;
}

}  // namespace delkamo
