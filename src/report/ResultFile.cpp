#include "report/ResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "Failure.h"

namespace delkamo {

namespace {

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

[[noreturn]] void FailWriting(const std::string& path, int error) {
    throw Failure("SONUC DOSYASI YAZILAMADI: " + path + " (" + ReasonText(error) + ")");
}

void RejectUnusablePath(const std::string& path, const std::string& shownPath) {
    if (shownPath.empty()) throw Failure("GOREV DOSYASINDA SONUC DOSYASININ ADI BOS");
    std::error_code ignored;
    if (shownPath.back() == '/' || std::filesystem::is_directory(path, ignored)) {
        FailWriting(shownPath, EISDIR);
    }
}

std::string InFolder(const std::filesystem::path& folder, const std::string& path) {
    return (folder / path).string();
}

std::string TemporaryPattern(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return (folder / ("." + target.filename().string() + ".XXXXXX")).string();
}

// The process's file mode mask. Linux shows it in /proc; umask can only read it by
// setting it for a moment, which must not happen while another thread creates a file.
mode_t FileModeMask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:")) {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Creates the temporary file with the permissions a new file would get.
int CreateTemporary(std::string& pattern) {
    const mode_t mask = FileModeMask();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return -1;
    fchmod(descriptor, 0666 & ~mask);
    return descriptor;
}

// Returns 0, or the error number of the write that failed.
int WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// Writes the text to a new temporary file beside the target; returns 0 and the
// file's path, or the error number of the step that failed, leaving nothing behind.
int WriteTemporary(const std::string& path, std::string_view text, std::string& temporaryPath) {
    temporaryPath = TemporaryPattern(path);
    const int descriptor = CreateTemporary(temporaryPath);
    if (descriptor < 0) return errno;
    int error = WriteAll(descriptor, text);
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) unlink(temporaryPath.c_str());
    return error;
}

}  // namespace

ResultFile::ResultFile(std::string resultPath, const std::filesystem::path& folder)
    : path_(InFolder(folder, resultPath)), shownPath_(std::move(resultPath)) {
    CheckResultFileWritable(shownPath_, folder);
}

void ResultFile::WriteLine(std::string_view line) {
    pending_.append(line);
    pending_.append("\r\n");
}

void ResultFile::Commit() {
    std::string temporaryPath;
    int error = WriteTemporary(path_, pending_, temporaryPath);
    if (error == 0 && rename(temporaryPath.c_str(), path_.c_str()) != 0) {
        error = errno;
        unlink(temporaryPath.c_str());
    }
    if (error != 0) FailWriting(shownPath_, error);
}

void CheckResultFileWritable(const std::string& shownPath, const std::filesystem::path& folder) {
    const std::string path = InFolder(folder, shownPath);
    RejectUnusablePath(path, shownPath);
    std::string probe = TemporaryPattern(path);
    const int descriptor = CreateTemporary(probe);
    if (descriptor < 0) FailWriting(shownPath, errno);
    close(descriptor);
    unlink(probe.c_str());
}

}  // namespace delkamo
