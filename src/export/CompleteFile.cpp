/*
 * Writes a file whole through WriteComplete and turns its error codes into Failures with Turkish
 * messages.
 */
#include "export/CompleteFile.h"

#include <cerrno>
#include <filesystem>

#include "Failure.h"

namespace delkamo {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailWriting(std::string_view title, const std::string& path, int error) {
    FailWritingFile(title, path, WritingReason(error));
}

}  // namespace

void RejectExistingFile(const std::string& path, std::string_view title) {
    std::error_code ignored;
    // symlink_status makes a dangling symbolic link count as existing; a status that cannot be
    // read counts as nothing there.
    if (fs::exists(fs::symlink_status(path, ignored))) {
        throw Failure(std::string(title) + " ZATEN VAR: " + path +
                      " (USTUNE YAZMAK ICIN --force KULLANIN)");
    }
}

void WriteCompleteFile(const std::string& path, std::string_view bytes, std::string_view title,
                       Existing existing) {
    if (existing == Existing::Keep) RejectExistingFile(path, title);
    const int error = WriteComplete(path, path, bytes, title, existing);
    // EEXIST is reported with the same message the Keep check gives; if nothing is found at the
    // path, the error falls through to the general writing failure.
    if (error == EEXIST) RejectExistingFile(path, title);
    if (error != 0) FailWriting(title, path, error);
}

}  // namespace delkamo
