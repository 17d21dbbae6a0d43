#pragma once

#include <sys/stat.h>

#include <string>

namespace delkamo {

// What a path names when that is not a regular file, as messages say it
// ("BIR KLASOR"); empty for a regular file.
inline std::string KindOtherThanFile(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "BIR KLASOR";
    if (S_ISFIFO(mode)) return "BIR ADLI KANAL (FIFO)";
    if (S_ISSOCK(mode)) return "BIR SOKET";
    return "BIR AYGIT";
}

}  // namespace delkamo
