/*
 * Reads the /proc/self/exe link; a failure to read it gives an empty path instead of throwing.
 */
#include "app/ProgramFolder.h"

namespace delkamo {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace delkamo
