#pragma once

#include <string>

#include "sheet/ClassImport.h"

namespace delkamo {

// --import SHEET --to FOLDER [--sheet S] [--score-column C] [--id-column C]
// [--name-column C] [--force]
struct ImportRequest {
    std::string sheet;
    std::string folder;
    std::string sheetChoice;  // a workbook's sheet, by name or number
    ImportColumns columns;
    bool force = false;

    bool IsSet() const { return !sheet.empty(); }
};

// Makes a job folder from the sheet: lines on stdout naming the columns taken (and a
// workbook's sheet) and the folder, one on stderr counting the empty score cells. Returns the exit
// status; a failure is told on stderr.
int RunImport(const ImportRequest& request);

}  // namespace delkamo
