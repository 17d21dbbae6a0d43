#include "report/ResultFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <tuple>

#include "Failure.h"
#include "FileKind.h"
#include "report/CompleteWrite.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path before it gives up.
constexpr int MaxLinksFollowed = 40;

[[noreturn]] void FailWriting(const std::string& path, const std::string& reason) {
    throw Failure("SONUC DOSYASI YAZILAMADI: " + path + " (" + reason + ")");
}

[[noreturn]] void FailWriting(const std::string& path, int error) {
    FailWriting(path, WritingReason(error));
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
    const int error =
        WriteInPlace(target.path, pending_, Existing::Replace,
                     [&target](int descriptor) { TakeOverAttributes(descriptor, target); });
    if (error != 0) FailWriting(shownPath_, error);
}

void CheckResultFileWritable(const std::string& shownPath, const std::filesystem::path& folder) {
    const Target target = FindTarget(InFolder(folder, shownPath), shownPath);
    std::string probe;
    const int descriptor = CreateTemporaryBeside(target.path, probe);
    if (descriptor < 0) FailWriting(shownPath, errno);
    close(descriptor);
    unlink(probe.c_str());
}

}  // namespace delkamo
