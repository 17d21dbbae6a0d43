#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// The result file, written complete or not at all. Lines are gathered in a
// temporary file beside the target (created at once, so that a path that cannot
// be written fails before anything is computed) and the temporary file replaces
// the target only when Commit has written, flushed and closed it. Until then an
// existing file at the path stays as it was; a ResultFile destroyed without
// Commit removes its temporary file.
class ResultFile {
public:
    explicit ResultFile(std::string path);
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Appends one line; every line ends with CR LF.
    void WriteLine(std::string_view line);
    void Commit();

private:
    void Discard();

    std::string path;
    std::string temporaryPath;
    int descriptor = -1;
    std::string pending;
};

// Throws Failure when no result file could be created at the path: an empty path,
// a folder, a missing folder or one without write permission. Leaves nothing behind.
void CheckResultFileWritable(const std::string& path);

}  // namespace delkamo
