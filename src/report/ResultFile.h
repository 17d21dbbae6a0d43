#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace delkamo {

// The result file, written complete or not at all. Opening it checks that a file
// can be created at the path, so that a path that cannot be written fails before
// anything is computed; the lines are gathered in memory. Commit writes them to a
// temporary file beside the file replaced, flushes it to the disk, and only then
// puts it in that file's place and flushes the folder; once Commit returns, the
// result is on the disk. Until then an existing file at the path stays as it was,
// and nothing is left behind if the process ends before Commit. A relative path
// starts from folder (empty: the current directory); messages name the file as
// path has it.
//
// A result path that is a symbolic link writes the file the link leads to, and the
// link stays. The file replaced keeps its mode, and its group where the user may
// set it (its owner too when root writes it).
class ResultFile {
public:
    explicit ResultFile(std::string path, const std::filesystem::path& folder = {});
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Appends one line; every line ends with CR LF.
    void WriteLine(std::string_view line);
    void Commit();

private:
    std::string path_;
    std::string shownPath_;
    std::string pending_;
};

// Throws Failure when no result file could be written at the path: an empty path, a
// folder, a device, a FIFO, a socket, a read-only file, a missing folder or one
// without write permission. Leaves nothing behind.
void CheckResultFileWritable(const std::string& path, const std::filesystem::path& folder = {});

}  // namespace delkamo
