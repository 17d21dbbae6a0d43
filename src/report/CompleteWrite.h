#pragma once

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

// Writes the bytes to path complete or not at all, in place of the file that writing
// to path replaces: path itself, or the end of its chain of symbolic links. The bytes
// go into a temporary file beside that file, given its mode and its group where the
// user may set it (its owner too when root writes), flushed to the disk, then put in
// its place in one step (Existing::Replace: renamed over it; Existing::Keep: linked,
// which fails with EEXIST when a file is there), and the folder is flushed. Throws
// Failure (see FailWritingFile; title names the file, shownPath as the teacher gave
// it) when the target is a folder, a device, a FIFO, a socket or a read-only file, or
// cannot be looked at; otherwise returns 0, or the error number of the step that
// failed, leaving nothing behind.
int WriteComplete(const std::string& path, const std::string& shownPath, std::string_view bytes,
                  std::string_view title, Existing existing);

// Throws Failure, as WriteComplete does and also for a missing folder or one without
// write permission, when no file could be written at the path; leaves nothing behind.
void CheckWritable(const std::string& path, const std::string& shownPath, std::string_view title);

}  // namespace delkamo
