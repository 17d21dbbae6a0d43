#include "export/CompleteFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "Failure.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailWriting(std::string_view title, const std::string& path, int error) {
    throw Failure(std::string(title) + " YAZILAMADI: " + path + " (" + WritingReason(error) + ")");
}

// The file a path stands for: the target of a symbolic link, followed to its end.
std::string FinalPath(const std::string& path) {
    std::error_code ignored;
    if (!fs::is_symlink(path, ignored)) return path;
    const fs::path target = fs::weakly_canonical(path, ignored);
    return ignored ? path : target.string();
}

// Gives the new file the permissions of the file it replaces, if there is one.
void KeepPermissions(int descriptor, const std::string& path) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0) fchmod(descriptor, existing.st_mode & 07777);
}

}  // namespace

void RejectExistingFile(const std::string& path, std::string_view title) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path, ignored))) {
        throw Failure(std::string(title) + " ZATEN VAR: " + path +
                      " (USTUNE YAZMAK ICIN --force KULLANIN)");
    }
}

void WriteCompleteFile(const std::string& path, std::string_view bytes, std::string_view title,
                       Existing existing) {
    std::error_code ignored;
    if (path.empty() || path.back() == '/' || fs::is_directory(path, ignored)) {
        FailWriting(title, path, EISDIR);
    }
    if (existing == Existing::Keep) RejectExistingFile(path, title);
    const std::string target = existing == Existing::Replace ? FinalPath(path) : path;
    const int error = WriteInPlace(target, bytes, existing, [&target](int descriptor) {
        KeepPermissions(descriptor, target);
    });
    if (error == EEXIST) RejectExistingFile(path, title);
    if (error != 0) FailWriting(title, path, error);
}

}  // namespace delkamo
