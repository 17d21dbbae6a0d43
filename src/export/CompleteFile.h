#pragma once

#include <string>
#include <string_view>

#include "report/CompleteWrite.h"

namespace delkamo {

// Writes the bytes to the path complete or not at all: into a temporary file beside
// it, flushed to the disk, then put in the path's place in one step. A file that is
// replaced keeps its mode and group; a symbolic link keeps pointing at the file it
// names, which gets the new bytes. A folder, a device, a FIFO, a socket or a
// read-only file at the path is refused. With Existing::Keep an existing file at the path
// stops the writing with a Failure. title names the file in the Turkish messages
// ("CSV DOSYASI"). Throws Failure when the file cannot be written.
void WriteCompleteFile(const std::string& path, std::string_view bytes, std::string_view title,
                       Existing existing);

// Throws Failure naming the path when a file or folder is there already.
void RejectExistingFile(const std::string& path, std::string_view title);

}  // namespace delkamo
