#include "export/CompleteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// A new file beside the path, open for writing, with the permissions of the file it
// replaces or, for a new one, those the file mode mask leaves (applied by the system,
// so that the mask is never read by setting it). Returns the descriptor, or -1.
int CreateTemporary(const std::string& path, std::string& temporaryPath) {
    static std::atomic<unsigned> count = 0;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = (folder / ("." + target.filename().string() + "." +
                                   std::to_string(getpid()) + "-" + std::to_string(count++)))
                            .string();
        const int descriptor =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST) continue;
        struct stat existing {};
        if (descriptor >= 0 && stat(path.c_str(), &existing) == 0) {
            fchmod(descriptor, existing.st_mode & 07777);
        }
        return descriptor;
    }
    return -1;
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
    const int descriptor = CreateTemporary(path, temporaryPath);
    if (descriptor < 0) return errno;
    int error = WriteAll(descriptor, bytes);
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
