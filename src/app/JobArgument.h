#pragma once

#include <filesystem>
#include <string>

namespace delkamo {

// The job file a path of the command line names, as an absolute path: a folder's
// DELKAMO.TSK, or the file itself. Throws Failure naming the path when there is
// nothing at it.
std::filesystem::path JobFileOf(const std::string& argument);

}  // namespace delkamo
