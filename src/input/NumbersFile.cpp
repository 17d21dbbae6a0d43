#include "input/NumbersFile.h"

#include <istream>

#include "Failure.h"
#include "input/InputFile.h"
#include "input/PathInFolder.h"

namespace delkamo {

namespace {

// How reading one line of the numbers file ended.
enum class LineRead { Line, End, TooLong };

// A student number is short; a longer line means the file is not a list of them.
constexpr std::size_t LongestNumberLine = 4096;

// One line of the stream without its line end, of at most LongestNumberLine bytes.
LineRead ReadNumberLine(std::istream& stream, std::string& line) {
    line.clear();
    for (int c = stream.get(); c != std::istream::traits_type::eof(); c = stream.get()) {
        if (c == '\n') return LineRead::Line;
        if (line.size() == LongestNumberLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

// The lines of the stream, CR LF or LF, when there are exactly n of them; empty
// otherwise. Reads no more than n + 1 lines of bounded length, whatever the file holds.
std::vector<std::string> NumbersOfEachScore(std::istream& stream, int n) {
    std::vector<std::string> numbers;
    std::string line;
    while (static_cast<int>(numbers.size()) <= n) {
        const LineRead read = ReadNumberLine(stream, line);
        if (read == LineRead::TooLong) return {};
        if (read == LineRead::End) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        numbers.push_back(line);
    }
    if (static_cast<int>(numbers.size()) != n) numbers.clear();
    return numbers;
}

}  // namespace

std::vector<std::string> ReadLinePerScore(const std::filesystem::path& jobFolder,
                                          const char* fileName, const char* title, int n) {
    const std::string path = PathInFolder(jobFolder.native(), fileName);
    if (InputFile::NamesNothing(path)) return {};
    try {
        InputFile file(path, title, fileName);
        return NumbersOfEachScore(file.Stream(), n);
    } catch (const Failure&) {
        return {};  // missing, or not a file that can be read: the students go without
    }
}

std::vector<std::string> ReadStudentNumbers(const std::filesystem::path& jobFolder, int n) {
    return ReadLinePerScore(jobFolder, NumbersFileName, "NUMARA DOSYASI", n);
}

}  // namespace delkamo
