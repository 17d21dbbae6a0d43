#pragma once

#include <string>

#include "input/Readers.h"
#include "report/CompleteFile.h"
#include "sheet/ClassImport.h"

namespace delkamo {

// The files of a job folder made from a sheet, beside its job file JobFileName and
// the numbers file NumbersFileName.
inline constexpr const char* ScoreFileName = "NOTLAR.TXT";
inline constexpr const char* ResultFileName = "SONUC.TXT";

// Writes a ready job into the folder, creating it when missing: the job file, whose
// free lines say what goes where and record the sheet's full path, with the score
// file on line 17 and the result file on line 22; the score file, one score a line
// and then 999; when the class has student numbers, the numbers file, one a line in
// the same order; and when it has names, the names file likewise (UTF-8). Every line
// ends with CR LF.
//
// All or nothing: every target is checked before any file is written, the new files
// are written beside their places first, and they are put in place only when all are
// complete; a numbers, names or class file of an older class is removed when the
// sheet has none.
// When anything fails, the folder stays as it was (a folder made for it is removed).
// With Existing::Keep an existing job, score, numbers, names or class file stops the import before
// anything is written. The sheet itself is never replaced.
void WriteJobFolder(const std::string& folder, const ImportedClass& imported,
                    const std::string& sheetPath, Existing existing);

}  // namespace delkamo
