#pragma once

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace delkamo::testing {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path = fs::temp_directory_path() /
               ("delkamo-run-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path, ignored);
    }

    fs::path Write(const std::string& name, const std::string& content) const {
        fs::path file = path / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    fs::path path;
};

// Makes a folder the current directory for the lifetime of the object.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const fs::path& folder) : saved_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentDirectory() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

// A job file with the score file path on line 17, the result file path on line 22
// and free text on every other line, each line ended with CR LF.
inline std::string JobFileText(const std::string& scorePath, const std::string& resultPath) {
    std::string text;
    for (int line = 1; line <= 22; ++line) {
        if (line == 17) {
            text += scorePath;
        } else if (line == 22) {
            text += resultPath;
        } else {
            text += "ACIKLAMA SATIRI " + std::to_string(line);
        }
        text += "\r\n";
    }
    return text;
}

// A score file with one score per line, each line ended with CR LF, and the end marker 999.
inline std::string ScoreFileText(const std::vector<double>& scores) {
    std::string text;
    for (double score : scores) {
        char buffer[32];
        auto* const end = std::to_chars(buffer, buffer + sizeof buffer, score).ptr;
        text.append(buffer, end).append("\r\n");
    }
    return text + "999\r\n";
}

// The piece written the number of times one after the other.
inline std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

inline std::string ReadFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace delkamo::testing
