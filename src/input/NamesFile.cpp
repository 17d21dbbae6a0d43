/*
 * Reads the names file by the numbers file's line-per-score rules.
 */
#include "input/NamesFile.h"

#include "input/NumbersFile.h"

namespace delkamo {

std::vector<std::string> ReadStudentNames(const std::filesystem::path& jobFolder, int n) {
    return ReadLinePerScore(jobFolder, NamesFileName, NamesFileTitle, n);
}

}  // namespace delkamo
