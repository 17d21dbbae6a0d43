#pragma once

#include <string>

#include "sheet/ClassImport.h"

namespace delkamo {

// --import SHEET --to FOLDER [--sheet S] [--score-column C | --component C:W...]
// [--id-column C] [--name-column C] [--force] [--rules R]
struct ImportRequest {
    std::string sheet;
    std::string folder;
    std::string sheetChoice;  // a workbook's sheet, by name or number
    ImportColumns columns;
    bool force = false;

    bool IsSet() const { return !sheet.empty(); }
};

struct CommandLine;

// Makes a job folder from the sheet of commandLine.import: lines on stdout naming the
// columns taken (and a workbook's sheet), the components with their weights, and the
// folder, one on stderr counting the absent students. With --component or --rules the
// marks are read as components, with the absence codes of the rule set --rules names.
// Returns the exit status; a failure is told on stderr.
int RunImport(const CommandLine& commandLine);

}  // namespace delkamo
