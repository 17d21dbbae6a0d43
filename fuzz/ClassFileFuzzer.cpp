// The class file reader on any bytes: it reads a class file or fails with a Failure,
// and what it reads, written again by ClassFileText, reads back as the same file.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Failure.h"
#include "Require.h"
#include "course/ClassFile.h"

namespace delkamo::fuzz {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed at the end of this statement and the file
// is whole before ReadClassFile opens it; opening for output truncates, so the second write
// replaces the first bytes entirely.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two files are the same when their component lists agree in order on name and weight, and their
// student lists agree in order on number and cells; nothing else is compared.
bool SameFile(const ClassFile& a, const ClassFile& b) {
    if (a.components.size() != b.components.size() || a.students.size() != b.students.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.components.size(); ++i) {
        if (a.components[i].name != b.components[i].name ||
            a.components[i].weight != b.components[i].weight) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.students.size(); ++i) {
        if (a.students[i].number != b.students[i].number ||
            a.students[i].cells != b.students[i].cells) {
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace delkamo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo;
    using namespace delkamo::fuzz;
    // The process id in the name keeps parallel fuzzing processes from sharing one file.
    const fs::path path =
        fs::temp_directory_path() / ("delkamo-class-file-" + std::to_string(getpid()));
    Write(path, std::string(reinterpret_cast<const char*>(data), size));
    ClassFile read;
    try {
        read = ReadClassFile(path.string());
    } catch (const Failure&) {
        fs::remove(path);
        return 0;
    }
    Write(path, ClassFileText(read));
    // The second read must both succeed and match; a Failure here becomes a failed requirement
    // rather than an accepted refusal.
    try {
        Require(SameFile(ReadClassFile(path.string()), read),
                "a class file written from what was read reads back the same");
    } catch (const Failure&) {
        Require(false, "a class file written from what was read can be read");
    }
    fs::remove(path);
    return 0;
}
