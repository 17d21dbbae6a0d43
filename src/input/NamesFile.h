#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace delkamo {

// The names file of a job folder that an import wrote from a sheet's name column:
// the students' names in UTF-8, one a line, in the order of the scores.
inline constexpr const char* NamesFileName = "ADLAR.TXT";
inline constexpr const char* NamesFileTitle = "AD DOSYASI";

// The names of the names file in the job folder, when it is a regular file there
// with exactly n short lines; empty otherwise (as ReadStudentNumbers).
std::vector<std::string> ReadStudentNames(const std::filesystem::path& jobFolder, int n);

}  // namespace delkamo
