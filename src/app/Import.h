#pragma once

#include <string>

#include "sheet/ClassImport.h"

namespace delkamo {

// --import SHEET --to FOLDER [--score-column C] [--id-column C] [--force]
struct ImportRequest {
    std::string sheet;
    std::string folder;
    ImportColumns columns;
    bool force = false;

    bool IsSet() const { return !sheet.empty(); }
};

// Makes a job folder from the sheet: one line on stdout naming the folder, one on
// stderr counting the empty score cells. Returns the exit status; a failure is told
// on stderr.
int RunImport(const ImportRequest& request);

}  // namespace delkamo
