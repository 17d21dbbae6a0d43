#pragma once

#include <string>

#include "sheet/CsvSheet.h"
#include "sheet/ZipArchive.h"

namespace delkamo {

// True when the archive holds the parts of an Office Open XML workbook (.xlsx).
bool IsXlsx(const ZipArchive& archive);

// The chosen sheet of an .xlsx workbook; see ReadWorkbookSheet.
Sheet ReadXlsxSheet(ZipArchive& archive, const std::string& sheetChoice, std::size_t rowLimit);

}  // namespace delkamo
