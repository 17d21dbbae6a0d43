#include "report/CompleteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <tuple>
#include <utility>

#include "Failure.h"
#include "FileKind.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path before it gives up.
constexpr int MaxLinksFollowed = 40;

// The file that writing to a target replaces, with its status when it exists.
struct ReplacedFile {
    std::string path;
    bool exists = false;
    struct stat status {};
};

// The folder part of a path, up to its last slash; "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the symbolic link at path leads.
std::string NextInChain(const FileTarget& target, const std::string& link) {
    std::error_code error;
    const fs::path next = fs::read_symlink(link, error);
    if (error) target.FailWithError(error.value());
    return (next.is_absolute() ? next : fs::path(link).parent_path() / next).string();
}

// The end of the path's chain of symbolic links, which need not exist yet, with its
// status when it does: one lstat for a path that is no link.
ReplacedFile FollowLinks(const FileTarget& target) {
    std::string current = target.Path();
    for (int followed = 0; followed < MaxLinksFollowed; ++followed) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT) target.FailWithError(errno);
            return {.path = std::move(current)};
        }
        if (!S_ISLNK(status.st_mode)) {
            return {.path = std::move(current), .exists = true, .status = status};
        }
        current = NextInChain(target, current);
    }
    target.FailWithError(ELOOP);
}

// The program never changes its user, so the effective user is asked once.
uid_t EffectiveUser() {
    static const uid_t user = geteuid();
    return user;
}

// This user may not write the file, or nobody may (which root would ignore). The owner's
// write bit alone decides for the owner, so only another user's file is asked about.
bool IsReadOnly(const ReplacedFile& replaced) {
    const mode_t mode = replaced.status.st_mode;
    if ((mode & 0222) == 0) return true;
    if (replaced.status.st_uid == EffectiveUser() && (mode & S_IWUSR) != 0) return false;
    return faccessat(AT_FDCWD, replaced.path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Finds the file that writing to the target replaces; fails when it is a folder, a
// device, a FIFO, a socket or a read-only file, or cannot be looked at.
ReplacedFile InspectReplacedFile(const FileTarget& target) {
    if (target.ShownPath().empty() || target.ShownPath().back() == '/') {
        target.FailWithError(EISDIR);
    }
    ReplacedFile replaced = FollowLinks(target);
    if (!replaced.exists) return replaced;
    if (S_ISDIR(replaced.status.st_mode)) target.FailWithError(EISDIR);
    const std::string kind = KindOtherThanFile(replaced.status.st_mode);
    if (!kind.empty()) target.Fail("BU " + kind);
    if (IsReadOnly(replaced)) target.Fail("DOSYA SALT OKUNUR");
    return replaced;
}

[[noreturn]] void FailExisting(const FileTarget& target) {
    throw Failure(target.Title() + " ZATEN VAR: " + target.ShownPath() +
                  " (USTUNE YAZMAK ICIN --force KULLANIN)");
}

// Only root may give a file away; another user keeps at least the group, where the
// user belongs to it, or else the file becomes the user's as any new file would. What
// the new file has already is not set again.
void TakeOverAttributes(int descriptor, const ReplacedFile& replaced) {
    if (!replaced.exists) return;
    struct stat created {};
    const bool known = fstat(descriptor, &created) == 0;
    if (!known || created.st_uid != replaced.status.st_uid ||
        created.st_gid != replaced.status.st_gid) {
        if (fchown(descriptor, replaced.status.st_uid, replaced.status.st_gid) != 0) {
            std::ignore = fchown(descriptor, static_cast<uid_t>(-1), replaced.status.st_gid);
        }
    }
    if (!known || (created.st_mode & 07777) != (replaced.status.st_mode & 0777)) {
        fchmod(descriptor, replaced.status.st_mode & 0777);
    }
}

// The name of a temporary file beside the path: its file name behind a dot and
// before random letters.
std::string TemporaryName(const std::string& path) {
    static constexpr char Letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    std::string suffix(6, ' ');
    for (char& letter : suffix) letter = Letters[pick(random)];
    const std::size_t nameStart = path.rfind('/') + 1;  // 0 for a bare name
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." + suffix;
}

// Calls create with fresh temporary names beside the path until one is free; returns
// its result, or -1 with errno set.
template <typename Create>
int WithFreeTemporaryName(const std::string& path, std::string& temporaryPath, Create create) {
    constexpr int Attempts = 100;
    int result = -1;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporaryPath = TemporaryName(path);
        result = create(temporaryPath);
        if (result >= 0 || errno != EEXIST) return result;
    }
    return result;
}

// The permission bits a new file asks for: those of the file it replaces, so that the
// umask rarely leaves them to be set again, or those of any new file.
mode_t CreationMode(const ReplacedFile& replaced) {
    return replaced.exists ? replaced.status.st_mode & 0777 : 0666;
}

// An unnamed temporary file in the folder of path, or -1 with errno set.
int CreateUnnamedBeside(const std::string& path, mode_t mode) {
    return open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

bool UnnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind descriptor the name; returns 0 or -1 with errno set.
int LinkUnnamed(int descriptor, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != ENOENT) return -1;
    return linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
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

FileTarget::FileTarget(std::string path, std::string shownPath, std::string_view title,
                       Existing existing)
    : path_(std::move(path)), shownPath_(std::move(shownPath)), title_(title), existing_(existing) {
    struct stat status {};
    if (existing_ == Existing::Keep && lstat(path_.c_str(), &status) == 0) FailExisting(*this);
    const ReplacedFile replaced = InspectReplacedFile(*this);
    replacedPath_ = replaced.path;
    if (faccessat(AT_FDCWD, FolderOf(replaced.path).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        FailWithError(errno);
    }
}

void FileTarget::Fail(const std::string& reason) const {
    throw Failure(title_ + " YAZILAMADI: " + shownPath_ + " (" + reason + ")");
}

void FileTarget::FailWithError(int error) const {
    Fail(WritingReason(error));
}

PendingFile::PendingFile(FileTarget target, std::string_view bytes) : target_(std::move(target)) {
    const ReplacedFile replaced = InspectReplacedFile(target_);
    replacedPath_ = replaced.path;
    const mode_t mode = CreationMode(replaced);
    descriptor_ = CreateUnnamedBeside(replacedPath_, mode);
    if (descriptor_ < 0 && UnnamedFilesUnsupported(errno)) {
        descriptor_ =
            WithFreeTemporaryName(replacedPath_, temporaryPath_, [mode](const std::string& p) {
                return open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            });
        if (descriptor_ < 0) temporaryPath_.clear();
    }
    if (descriptor_ < 0) target_.FailWithError(errno);
    TakeOverAttributes(descriptor_, replaced);
    int error = WriteAll(descriptor_, bytes);
    if (error == 0 && fsync(descriptor_) != 0) error = errno;
    if (error != 0) {
        Abandon();
        target_.FailWithError(error);
    }
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : target_(std::move(other.target_)),
      replacedPath_(std::move(other.replacedPath_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      temporaryPath_(std::exchange(other.temporaryPath_, {})) {}

PendingFile::~PendingFile() {
    Abandon();
}

void PendingFile::Abandon() {
    if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

void PendingFile::PutInPlace() {
    const bool keep = target_.WhenExisting() == Existing::Keep;
    int result = 0;
    if (temporaryPath_.empty() && keep) {
        result = LinkUnnamed(descriptor_, replacedPath_);
    } else if (temporaryPath_.empty()) {
        result = WithFreeTemporaryName(replacedPath_, temporaryPath_, [this](const std::string& p) {
            return LinkUnnamed(descriptor_, p);
        });
        if (result != 0) temporaryPath_.clear();
    }
    if (result == 0 && !temporaryPath_.empty()) {
        result = keep ? link(temporaryPath_.c_str(), replacedPath_.c_str())
                      : rename(temporaryPath_.c_str(), replacedPath_.c_str());
        if (result == 0 && !keep) temporaryPath_.clear();
    }
    const int error = result == 0 ? SyncFolderOf(replacedPath_) : errno;
    Abandon();
    if (error == EEXIST && keep) FailExisting(target_);
    if (error != 0) target_.FailWithError(error);
}

void WriteCompleteFile(const FileTarget& target, std::string_view bytes) {
    PendingFile(target, bytes).PutInPlace();
}

void WriteCompleteFile(const std::string& path, std::string_view bytes, std::string_view title,
                       Existing existing) {
    WriteCompleteFile(FileTarget(path, path, title, existing), bytes);
}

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

}  // namespace delkamo
