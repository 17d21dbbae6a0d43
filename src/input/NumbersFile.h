#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace delkamo {

// The numbers file of a job folder: the student numbers, one a line, in the order of
// the scores.
inline constexpr const char* NumbersFileName = "NUMARALAR.TXT";

// The student numbers of the numbers file in the job folder, one a line, when the
// file is a regular file there with exactly n short lines; empty otherwise. Never
// waits on a FIFO or reads an endless device.
std::vector<std::string> ReadStudentNumbers(const std::filesystem::path& jobFolder, int n);

// The lines of the file fileName in the job folder, as ReadStudentNumbers reads them;
// title names the file in messages.
std::vector<std::string> ReadLinePerScore(const std::filesystem::path& jobFolder,
                                          const char* fileName, const char* title, int n);

}  // namespace delkamo
