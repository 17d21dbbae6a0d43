#include "program/OutputText.h"

#include <unistd.h>

#include <sstream>

namespace delkamo::testing {

std::string ReadWholeFile(int file) {
    std::string text;
    char bytes[4096];
    off_t offset = 0;
    for (ssize_t got; (got = pread(file, bytes, sizeof bytes, offset)) > 0; offset += got) {
        text.append(bytes, static_cast<std::size_t>(got));
    }
    return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace delkamo::testing
