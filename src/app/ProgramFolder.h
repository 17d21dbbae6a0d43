#pragma once

#include <filesystem>

namespace delkamo {

// The folder of the running program's executable; empty when the system does not say.
std::filesystem::path ProgramFolder();

}  // namespace delkamo
