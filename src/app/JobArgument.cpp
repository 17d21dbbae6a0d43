#include "app/JobArgument.h"

#include <sys/stat.h>

#include <cerrno>

#include "Failure.h"
#include "input/PathInFolder.h"
#include "input/Readers.h"
#include "input/ShownText.h"

namespace delkamo {

namespace fs = std::filesystem;

namespace {

// True when the text is an absolute path that lexically_normal() leaves as it is and
// that ends in a name: no empty, "." or ".." part and no slash at its end.
bool IsNormalAbsolute(const std::string& path) {
    return path.starts_with('/') && !path.ends_with('/') && !path.ends_with("/.") &&
           !path.ends_with("/..") && path.find("//") == std::string::npos &&
           path.find("/./") == std::string::npos && path.find("/../") == std::string::npos;
}

// The job file at the absolute path looked, spelt normal: its DELKAMO.TSK when looked
// is a folder, or the file itself.
std::string JobFileAt(const std::string& looked, const std::string& normal,
                      const std::string& argument) {
    struct stat status {};
    const bool found = stat(looked.c_str(), &status) == 0;
    if (looked.empty() || (!found && (errno == ENOENT || errno == ENOTDIR))) {
        throw Failure("KLASOR YA DA GOREV DOSYASI BULUNAMADI: " + Printable(argument));
    }
    return found && S_ISDIR(status.st_mode) ? PathInFolder(normal, JobFileName) : normal;
}

}  // namespace

fs::path JobFileOf(const std::string& argument) {
    if (IsNormalAbsolute(argument)) return JobFileAt(argument, argument, argument);
    std::error_code error;
    const fs::path path = argument.empty() ? fs::path() : fs::absolute(argument, error);
    return JobFileAt(path.native(), path.lexically_normal().native(), argument);
}

}  // namespace delkamo
