#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// Every file the program writes is complete or absent:
// - The target is checked once, before anything is computed or asked: writing to a
//   path replaces the path itself or the end of its chain of symbolic links (the link
//   stays); a folder, a device, a FIFO, a socket, a read-only file, a missing folder
//   or one without write permission there is refused.
// - The bytes go into a temporary file beside the target, unnamed where the file
//   system offers it (so that nothing is left to clean after any end of the process),
//   and are flushed to the disk. The new file takes the mode of the file it replaces,
//   its group where the user may set it, and its owner too when root writes it.
// - Only then is the file put in the target's place in one step (renamed over it, or
//   linked with Existing::Keep, which fails when a file appeared there), and the
//   folder is flushed. Until then an existing file at the path stays as it was.
// Every failure throws Failure "<title> YAZILAMADI: <shown path> (<reason>)", or
// "<title> ZATEN VAR: ..." for an existing file with Existing::Keep, and leaves
// nothing behind.

// What writing a file does when a file is at its path already.
enum class Existing {
    Replace,  // an existing file at the path is replaced
    Keep,     // an existing file at the path stops the writing
};

// A checked place to write one file. title names the file in messages ("CSV
// DOSYASI"); shownPath is the path as the teacher gave it.
class FileTarget {
public:
    // Checks the target as above; throws Failure.
    FileTarget(std::string path, std::string shownPath, std::string_view title,
               Existing existing = Existing::Replace);

    const std::string& Path() const { return path_; }
    // The file that writing replaces: Path() or the end of its chain of links, as it
    // stood when the target was checked.
    const std::string& ReplacedPath() const { return replacedPath_; }
    const std::string& ShownPath() const { return shownPath_; }
    const std::string& Title() const { return title_; }
    Existing WhenExisting() const { return existing_; }

    [[noreturn]] void Fail(const std::string& reason) const;
    [[noreturn]] void FailWithError(int error) const;

private:
    std::string path_;
    std::string replacedPath_;
    std::string shownPath_;
    std::string title_;
    Existing existing_;
};

// A file written and flushed to the disk beside its target, not yet in its place.
// Dropping it without PutInPlace leaves nothing behind.
class PendingFile {
public:
    // Writes the bytes; throws Failure.
    PendingFile(FileTarget target, std::string_view bytes);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;

    // Puts the file in its target's place and flushes the folder; throws Failure.
    void PutInPlace();

private:
    void Abandon();

    FileTarget target_;
    std::string replacedPath_;   // the end of the target's chain of links
    int descriptor_ = -1;        // of an unnamed temporary file, or -1
    std::string temporaryPath_;  // of a named one, where the file system has no unnamed ones
};

// Checks the target, writes the bytes and puts them in place; throws Failure.
void WriteCompleteFile(const FileTarget& target, std::string_view bytes);
void WriteCompleteFile(const std::string& path, std::string_view bytes, std::string_view title,
                       Existing existing = Existing::Replace);

// The Turkish reason shown for a failed write's error number ("YAZMA IZNI YOK").
std::string WritingReason(int error);

}  // namespace delkamo
