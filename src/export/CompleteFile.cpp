#include "export/CompleteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "Failure.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

std::string ReasonText(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "KLASOR BULUNAMADI";
        case EACCES:
        case EPERM:
        case EROFS:
            return "YAZMA IZNI YOK";
        case EISDIR:
            return "BU BIR KLASOR";
        case ENOSPC:
        case EDQUOT:
            return "DISKTE YER YOK";
        default:
            return "SISTEM HATA KODU " + std::to_string(error);
    }
}

[[noreturn]] void FailWriting(std::string_view title, const std::string& path, int error) {
    throw Failure(std::string(title) + " YAZILAMADI: " + path + " (" + ReasonText(error) + ")");
}

// The file a path stands for: the target of a symbolic link, followed to its end.
std::string FinalPath(const std::string& path) {
    std::error_code ignored;
    if (!fs::is_symlink(path, ignored)) return path;
    const fs::path target = fs::weakly_canonical(path, ignored);
    return ignored ? path : target.string();
}

std::string TemporaryPattern(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return (folder / ("." + target.filename().string() + ".XXXXXX")).string();
}

// The mode of the file being replaced, or what a new file would get.
mode_t ModeFor(const std::string& path) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Returns 0 and the temporary file's path, or the error number of the step that
// failed, leaving nothing behind.
int WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporaryPath) {
    temporaryPath = TemporaryPattern(path);
    const int descriptor = mkstemp(temporaryPath.data());
    if (descriptor < 0) return errno;
    int error = fchmod(descriptor, ModeFor(path)) == 0 ? 0 : errno;
    if (error == 0) error = WriteAll(descriptor, bytes);
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) unlink(temporaryPath.c_str());
    return error;
}

// Puts the temporary file in the path's place; with Existing::Keep through a hard
// link, which fails when a file appeared there in the meantime.
int PutInPlace(const std::string& temporaryPath, const std::string& path, Existing existing) {
    int error = 0;
    if (existing == Existing::Replace) {
        if (rename(temporaryPath.c_str(), path.c_str()) != 0) error = errno;
    } else if (link(temporaryPath.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0 || existing == Existing::Keep) unlink(temporaryPath.c_str());
    return error;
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
    std::string temporaryPath;
    int error = WriteTemporary(target, bytes, temporaryPath);
    if (error == 0) error = PutInPlace(temporaryPath, target, existing);
    if (error == EEXIST) RejectExistingFile(path, title);
    if (error != 0) FailWriting(title, path, error);
}

}  // namespace delkamo
