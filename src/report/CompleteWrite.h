#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

namespace delkamo {

// What writing a file does when a file is at its path already.
enum class Existing {
    Replace,  // an existing file at the path is replaced
    Keep,     // an existing file at the path stops the writing
};

// The Turkish reason shown for a failed write's error number ("YAZMA IZNI YOK").
std::string WritingReason(int error);

// Throws Failure "<title> YAZILAMADI: <shownPath> (<reason>)".
[[noreturn]] void FailWritingFile(std::string_view title, const std::string& shownPath,
                                  const std::string& reason);

// The file that replacing path writes: path itself, or the end of its chain of
// symbolic links, which need not exist yet; with its status when it exists.
struct ReplacedFile {
    std::string path;
    bool exists = false;
    struct stat status {};
};

// Finds the file that writing to path replaces, before anything is written. Throws
// Failure (see FailWritingFile; title names the file, shownPath as the teacher gave
// it) when it is a folder, a device, a FIFO, a socket or a read-only file, or when
// it cannot be looked at.
ReplacedFile FindReplacedFile(const std::string& path, const std::string& shownPath,
                              std::string_view title);

// Throws Failure, as FindReplacedFile does and also for a missing folder or one
// without write permission, when no file could be written at the path; leaves
// nothing behind.
void CheckWritable(const std::string& path, const std::string& shownPath, std::string_view title);

// Gives a new file the mode of the file it replaces, and its group where the user
// may set it (its owner too when root writes it).
void TakeOverAttributes(int descriptor, const ReplacedFile& target);

// Creates a new, empty temporary file beside path with the permissions any new file
// gets there, which the system derives from the user's file mode mask; its name is
// the path's file name behind a dot and before random letters. Returns its
// descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath);

// Writes the bytes to path complete or not at all: into a temporary file beside it,
// which prepare (when given) first receives the descriptor of, flushed to the disk,
// then put in the path's place in one step (Existing::Replace: renamed over it;
// Existing::Keep: linked, which fails with EEXIST when a file is there), and the
// folder flushed. Returns 0, or the error number of the step that failed, leaving
// nothing behind.
int WriteInPlace(const std::string& path, std::string_view bytes, Existing existing,
                 const std::function<void(int descriptor)>& prepare = {});

}  // namespace delkamo
