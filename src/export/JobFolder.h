#pragma once

#include <string>

#include "export/ClassImport.h"
#include "export/CompleteFile.h"
#include "input/Readers.h"

namespace delkamo {

// The files of a job folder made from a sheet, beside its job file JobFileName.
inline constexpr const char* ScoreFileName = "NOTLAR.TXT";
inline constexpr const char* NumbersFileName = "NUMARALAR.TXT";
inline constexpr const char* ResultFileName = "SONUC.TXT";

// Writes a ready job into the folder, creating it when missing: the job file, whose
// free lines say what goes where, with the score file on line 17 and the result
// file on line 22; the score file, one score a line and then 999; and, when the
// class has student numbers, the numbers file, one a line in the same order. Every
// line ends with CR LF; every file is complete or absent. With Existing::Keep an
// existing file of these names stops the import before anything is written.
// sheetName, the sheet's path, is told in the job file's free text and is never
// replaced.
void WriteJobFolder(const std::string& folder, const ImportedClass& imported,
                    const std::string& sheetName, Existing existing);

}  // namespace delkamo
