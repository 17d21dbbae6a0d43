/*
 * Small helpers that turn the program's captured bytes into lines, CSV cells and messages for
 * tests to compare.
 */
#include "program/OutputText.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

namespace delkamo::testing {

std::string ReadWholeFile(int file) {
    std::string text;
    char bytes[4096];
    off_t offset = 0;
    // pread leaves the file's own offset alone; the loop stops at end of file or on a read error.
    for (ssize_t got; (got = pread(file, bytes, sizeof bytes, offset)) > 0; offset += got) {
        text.append(bytes, static_cast<std::size_t>(got));
    }
    return text;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final line end adds no empty line, and empty text gives no lines.
    for (std::string line; std::getline(stream, line);) {
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> CellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    // Adjacent commas give an empty cell; a line without commas, even an empty one, gives one
    // cell.
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
        cells.push_back(line.substr(start, comma - start));
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::vector<std::string> ProgramMessages(const std::string& standardError) {
    const std::string prefix = "delkamo: ";
    std::vector<std::string> messages;
    for (const std::string& line : LinesOf(standardError)) {
        if (line.starts_with(prefix)) messages.push_back(line.substr(prefix.size()));
    }
    return messages;
}

bool IsPrintable(const std::string& text) {
    // A byte above 127 is a negative char here, so any non-ASCII text is not printable.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace delkamo::testing
