#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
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
    // Makes room for the file's text to grow to at least bytes without moving.
    void Reserve(std::size_t bytes);
    // Lets a line be written in place: Room returns where at least bytes more bytes
    // may be written, and Wrote takes the end of what was written there.
    char* Room(std::size_t bytes) {
        if (capacity_ - used_ < bytes) Reserve(std::max(2 * capacity_, used_ + bytes));
        return pending_.get() + used_;
    }
    void Wrote(const char* end) { used_ = static_cast<std::size_t>(end - pending_.get()); }
    void Commit();

private:
    FileTarget target_;
    // The text in its first used_ bytes, room behind them up to capacity_; left unset
    // until written, as most of it is.
    std::unique_ptr<char[]> pending_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// Ends a line written in place with CR LF; returns the end of the line.
inline char* EndLine(char* at) {
    *at++ = '\r';
    *at++ = '\n';
    return at;
}

// The checked place of the result file; throws Failure when no result file could be
// written at the path: an empty path, a folder, a device, a FIFO, a socket, a
// read-only file, a missing folder or one without write permission. A relative path
// starts from folder (empty: the current directory); messages name the file as
// resultPath has it.
FileTarget CheckResultFileWritable(const std::string& resultPath,
                                   const std::filesystem::path& folder = {});

}  // namespace delkamo
