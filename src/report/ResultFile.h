#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "report/CompleteFile.h"

namespace delkamo {

// The result file, written complete or not at all (see CompleteFile.h): its lines are
// gathered in memory and Commit puts them on the disk in the file's place.
class ResultFile {
public:
    explicit ResultFile(FileTarget target);
    // Checks the path first, as CheckResultFileWritable does.
    explicit ResultFile(const std::string& resultPath, const std::filesystem::path& folder = {});
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Appends one line; every line ends with CR LF.
    void WriteLine(std::string_view line);
    void Commit();

private:
    FileTarget target_;
    std::string pending_;
};

// The checked place of the result file; throws Failure when no result file could be
// written at the path: an empty path, a folder, a device, a FIFO, a socket, a
// read-only file, a missing folder or one without write permission. A relative path
// starts from folder (empty: the current directory); messages name the file as
// resultPath has it.
FileTarget CheckResultFileWritable(const std::string& resultPath,
                                   const std::filesystem::path& folder = {});

}  // namespace delkamo
