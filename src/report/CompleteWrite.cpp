#include "report/CompleteWrite.h"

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

// The file that writing to a path replaces: the path itself, or the end of its chain
// of symbolic links, which need not exist yet; with its status when it exists.
struct ReplacedFile {
    std::string path;
    bool exists = false;
    struct stat status {};
};

// The file that writing to the path replaces: the path itself, or the end of its
// chain of symbolic links, which need not exist yet.
std::string FollowLinks(const std::string& path, const std::string& shownPath,
                        std::string_view title) {
    fs::path current(path);
    for (int followed = 0; followed < MaxLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(current, error)) return current.string();
        const fs::path target = fs::read_symlink(current, error);
        if (error) FailWritingFile(title, shownPath, WritingReason(error.value()));
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    FailWritingFile(title, shownPath, WritingReason(ELOOP));
}

// This user may not write the file, or nobody may (which root would ignore).
bool IsReadOnly(const ReplacedFile& target) {
    if ((target.status.st_mode & 0222) == 0) return true;
    return faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Only root may give a file away; another user keeps at least the group, where the
// user belongs to it, or else the file becomes the user's as any new file would.
void KeepOwnerAndGroup(int descriptor, const struct stat& status) {
    if (fchown(descriptor, status.st_uid, status.st_gid) != 0) {
        std::ignore = fchown(descriptor, static_cast<uid_t>(-1), status.st_gid);
    }
}

std::string FolderOf(const std::string& path) {
    const fs::path file(path);
    return file.has_parent_path() ? file.parent_path().string() : ".";
}

// The name of a temporary file beside the path: its file name behind a dot and
// before random letters.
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

// Creates a new, empty temporary file beside path with the permissions any new file
// gets there, which the system derives from the user's file mode mask. Returns its
// descriptor, or -1 with errno set.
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

// Gives a new file the mode of the file it replaces, and its group where the user
// may set it (its owner too when root writes it).
void TakeOverAttributes(int descriptor, const ReplacedFile& target) {
    if (!target.exists) return;
    KeepOwnerAndGroup(descriptor, target.status);
    fchmod(descriptor, target.status.st_mode & 0777);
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

// Writes the bytes to a new temporary file beside the target, with the target's
// attributes, and flushes it to the disk; returns 0 and the file's path, or the error
// number of the step that failed, leaving nothing behind.
int WriteTemporary(const ReplacedFile& target, std::string_view bytes,
                   std::string& temporaryPath) {
    const int descriptor = CreateTemporaryBeside(target.path, temporaryPath);
    if (descriptor < 0) return errno;
    TakeOverAttributes(descriptor, target);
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

// Finds the file that writing to path replaces, before anything is written. Throws
// Failure (see FailWritingFile) when it is a folder, a device, a FIFO, a socket or a
// read-only file, or when it cannot be looked at.
ReplacedFile FindReplacedFile(const std::string& path, const std::string& shownPath,
                              std::string_view title) {
    const auto fail = [&](const std::string& reason) { FailWritingFile(title, shownPath, reason); };
    if (shownPath.empty() || shownPath.back() == '/') fail(WritingReason(EISDIR));
    ReplacedFile target{.path = FollowLinks(path, shownPath, title)};
    if (stat(target.path.c_str(), &target.status) != 0) {
        if (errno != ENOENT) fail(WritingReason(errno));
        return target;
    }
    target.exists = true;
    if (S_ISDIR(target.status.st_mode)) fail(WritingReason(EISDIR));
    const std::string kind = KindOtherThanFile(target.status.st_mode);
    if (!kind.empty()) fail("BU " + kind);
    if (IsReadOnly(target)) fail("DOSYA SALT OKUNUR");
    return target;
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

void FailWritingFile(std::string_view title, const std::string& shownPath,
                     const std::string& reason) {
    throw Failure(std::string(title) + " YAZILAMADI: " + shownPath + " (" + reason + ")");
}

int WriteComplete(const std::string& path, const std::string& shownPath, std::string_view bytes,
                  std::string_view title, Existing existing) {
    const ReplacedFile target = FindReplacedFile(path, shownPath, title);
    std::string temporaryPath;
    int error = WriteTemporary(target, bytes, temporaryPath);
    if (error == 0) error = PutInPlace(temporaryPath, target.path, existing);
    if (error == 0) error = SyncFolderOf(target.path);
    return error;
}

void CheckWritable(const std::string& path, const std::string& shownPath, std::string_view title) {
    const ReplacedFile target = FindReplacedFile(path, shownPath, title);
    std::string probe;
    const int descriptor = CreateTemporaryBeside(target.path, probe);
    if (descriptor < 0) FailWritingFile(title, shownPath, WritingReason(errno));
    close(descriptor);
    unlink(probe.c_str());
}


}  // namespace delkamo
