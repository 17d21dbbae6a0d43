#include "report/ResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <tuple>

#include "Failure.h"
#include "FileKind.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path before it gives up.
constexpr int MaxLinksFollowed = 40;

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
        case EFBIG:
            return "DOSYA BOYUTU SINIRI ASILDI";
        case ELOOP:
            return "COK FAZLA SEMBOLIK BAGLANTI";
        default:
            return "SISTEM HATA KODU " + std::to_string(error);
    }
}

[[noreturn]] void FailWriting(const std::string& path, const std::string& reason) {
    throw Failure("SONUC DOSYASI YAZILAMADI: " + path + " (" + reason + ")");
}

[[noreturn]] void FailWriting(const std::string& path, int error) {
    FailWriting(path, ReasonText(error));
}

void RejectUnusablePath(const std::string& shownPath) {
    if (shownPath.empty()) throw Failure("GOREV DOSYASINDA SONUC DOSYASININ ADI BOS");
    if (shownPath.back() == '/') FailWriting(shownPath, EISDIR);
}

// The file that writing to the path replaces: the path itself, or the end of its
// chain of symbolic links, which need not exist yet.
std::string FollowLinks(const std::string& path, const std::string& shownPath) {
    fs::path current(path);
    for (int followed = 0; followed < MaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(current, error)) return current.string();
        const fs::path target = fs::read_symlink(current, error);
        if (error) FailWriting(shownPath, error.value());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    FailWriting(shownPath, ELOOP);
}

// The file a result replaces, found before anything is written to it.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};
};

// This user may not write the file, or nobody may (which root would ignore).
bool IsReadOnly(const Target& target) {
    if ((target.status.st_mode & 0222) == 0) return true;
    return faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Throws Failure when the path cannot take a result: it names a folder, a device,
// a FIFO, a socket or a read-only file, or what it names cannot be looked at.
// Messages name the file as shownPath has it.
Target FindTarget(const std::string& path, const std::string& shownPath) {
    RejectUnusablePath(shownPath);
    Target target{.path = FollowLinks(path, shownPath)};
    if (stat(target.path.c_str(), &target.status) != 0) {
        if (errno != ENOENT) FailWriting(shownPath, errno);
        return target;
    }
    target.exists = true;
    if (S_ISDIR(target.status.st_mode)) FailWriting(shownPath, EISDIR);
    const std::string kind = KindOtherThanFile(target.status.st_mode);
    if (!kind.empty()) FailWriting(shownPath, "BU " + kind);
    if (IsReadOnly(target)) FailWriting(shownPath, "DOSYA SALT OKUNUR");
    return target;
}

std::string InFolder(const std::filesystem::path& folder, const std::string& path) {
    return (folder / path).string();
}

// The name of a temporary file beside the target: the target's name behind a dot
// and before a suffix of random letters.
std::string TemporaryName(const std::string& path) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = Letters[pick(random)];
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return (folder / ("." + target.filename().string() + "." + suffix)).string();
}

// Creates a new temporary file beside the target with the permissions any new file
// gets there, which the system derives from the user's file mode mask; returns its
// descriptor, or -1 with errno set.
int CreateTemporary(const std::string& path, std::string& temporaryPath) {
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporaryPath = TemporaryName(path);
        const int descriptor =
            open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// Only root may give a file away; another user keeps at least the group, where the
// user belongs to it, or else the file becomes the user's as any new file would.
void KeepOwnerAndGroup(int descriptor, const struct stat& status) {
    if (fchown(descriptor, status.st_uid, status.st_gid) != 0) {
        std::ignore = fchown(descriptor, static_cast<uid_t>(-1), status.st_gid);
    }
}

// Gives the temporary file what the teacher set on the file it replaces.
void TakeOverAttributes(int descriptor, const Target& target) {
    if (!target.exists) return;
    KeepOwnerAndGroup(descriptor, target.status);
    fchmod(descriptor, target.status.st_mode & 0777);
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

// Writes the text to a new temporary file beside the target and flushes it to the
// disk; returns 0 and the file's path, or the error number of the step that failed,
// leaving nothing behind.
int WriteTemporary(const Target& target, std::string_view text, std::string& temporaryPath) {
    const int descriptor = CreateTemporary(target.path, temporaryPath);
    if (descriptor < 0) return errno;
    TakeOverAttributes(descriptor, target);
    int error = WriteAll(descriptor, text);
    if (error == 0 && fsync(descriptor) != 0) error = errno;
    if (close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) unlink(temporaryPath.c_str());
    return error;
}

// Flushes the folder's entry of a renamed file to the disk; returns 0 or the error
// number. A folder that cannot be opened for this, or a file system that does not
// sync folders, leaves it to the system.
int SyncFolderOf(const std::string& path) {
    const fs::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    const int error = fsync(descriptor) != 0 && errno != EINVAL ? errno : 0;
    close(descriptor);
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
    const Target target = FindTarget(path_, shownPath_);
    std::string temporaryPath;
    int error = WriteTemporary(target, pending_, temporaryPath);
    if (error == 0 && rename(temporaryPath.c_str(), target.path.c_str()) != 0) {
        error = errno;
        unlink(temporaryPath.c_str());
    }
    if (error == 0) error = SyncFolderOf(target.path);
    if (error != 0) FailWriting(shownPath_, error);
}

void CheckResultFileWritable(const std::string& shownPath, const std::filesystem::path& folder) {
    const Target target = FindTarget(InFolder(folder, shownPath), shownPath);
    std::string probe;
    const int descriptor = CreateTemporary(target.path, probe);
    if (descriptor < 0) FailWriting(shownPath, errno);
    close(descriptor);
    unlink(probe.c_str());
}

}  // namespace delkamo
