#pragma once

#include <string>
#include <vector>

#include "export/WorkbookTables.h"

namespace delkamo {

// The sheets as the bytes of an .xlsx workbook, written with libxlsxwriter: numbers
// as numbers in their formats, texts as text (a student number stays the text it
// is), each sheet's first row bold and frozen, the columns as wide as their texts.
// Throws Failure when the workbook cannot be made.
std::string XlsxBytes(const std::vector<WorkbookSheet>& sheets);

// The same as the bytes of an OpenDocument spreadsheet (.ods), zipped with libzip,
// its "mimetype" first and stored uncompressed.
std::string OdsBytes(const std::vector<WorkbookSheet>& sheets);

}  // namespace delkamo
