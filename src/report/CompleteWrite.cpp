#include "report/CompleteWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace delkamo {

namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& path) {
    const fs::path file(path);
    return file.has_parent_path() ? file.parent_path().string() : ".";
}

std::string TemporaryName(const std::string& path) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = Letters[pick(random)];
    const std::string name = fs::path(path).filename().string();
    return (fs::path(FolderOf(path)) / ("." + name + "." + suffix)).string();
}

// Returns 0, or the error number of the write that failed.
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

// Writes the bytes to a new temporary file beside the path and flushes it to the
// disk; returns 0 and the file's path, or the error number of the step that failed,
// leaving nothing behind.
int WriteTemporary(const std::string& path, std::string_view bytes,
                   const std::function<void(int)>& prepare, std::string& temporaryPath) {
    const int descriptor = CreateTemporaryBeside(path, temporaryPath);
    if (descriptor < 0) return errno;
    if (prepare) prepare(descriptor);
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

// Flushes the folder's entry of a file put in place to the disk; returns 0 or the
// error number. A folder that cannot be opened for this, or a file system that does
// not sync folders, leaves it to the system.
int SyncFolderOf(const std::string& path) {
    const int descriptor = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    const int error = fsync(descriptor) != 0 && errno != EINVAL ? errno : 0;
    close(descriptor);
    return error;
}

}  // namespace

std::string WritingReason(int error) {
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
        case EFBIG:
            return "DOSYA BOYUTU SINIRI ASILDI";
        case ELOOP:
            return "COK FAZLA SEMBOLIK BAGLANTI";
        default:
            return "SISTEM HATA KODU " + std::to_string(error);
    }
}

int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath) {
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporaryPath = TemporaryName(path);
        const int descriptor =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

int WriteInPlace(const std::string& path, std::string_view bytes, Existing existing,
                 const std::function<void(int descriptor)>& prepare) {
    std::string temporaryPath;
    int error = WriteTemporary(path, bytes, prepare, temporaryPath);
    if (error == 0) error = PutInPlace(temporaryPath, path, existing);
    if (error == 0) error = SyncFolderOf(path);
    return error;
}

}  // namespace delkamo
