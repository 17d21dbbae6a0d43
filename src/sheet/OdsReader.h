#pragma once

#include <string>

#include "sheet/CsvSheet.h"
#include "sheet/ZipArchive.h"

namespace delkamo {

// True when the archive is an OpenDocument spreadsheet (.ods) by its mimetype.
bool IsOds(ZipArchive& archive);

// The chosen sheet of an .ods workbook; see ReadWorkbookSheet. Throws Failure for an
// encrypted one.
Sheet ReadOdsSheet(ZipArchive& archive, const std::string& sheetChoice, std::size_t rowLimit);

}  // namespace delkamo
