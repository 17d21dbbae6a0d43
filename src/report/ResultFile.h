#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace delkamo {

// The result file, written complete or not at all. Opening it checks that a file
// can be created at the path, so that a path that cannot be written fails before
// anything is computed; the lines are gathered in memory, and Commit writes them
// to a temporary file beside the target, flushes and closes it, and only then puts
// it in the target's place. Until then an existing file at the path stays as it
// was, and nothing is left behind if the process ends before Commit. A relative
// path starts from folder (empty: the current directory); messages name the file
// as path has it.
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

// Throws Failure when no result file could be created at the path: an empty path,
// a folder, a missing folder or one without write permission. Leaves nothing behind.
void CheckResultFileWritable(const std::string& path, const std::filesystem::path& folder = {});

}  // namespace delkamo
