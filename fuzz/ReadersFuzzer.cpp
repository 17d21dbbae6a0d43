// The job file and score file readers on any bytes.
//
// The input ends in 9 bytes of choices: 64 steps (read a field or skip a line),
// then one byte whose 16 highest values move the text across the reader's first
// buffer fill (which takes 64 KiB of lines to reach, so not every input pays for it).
// The rest is the text. FieldReader must read it field by field exactly as the
// field and line rules read it from memory; ReadJobFile and ReadScoreList must
// take the same text, written to a file, by those rules or fail with a Failure.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Failure.h"
#include "Require.h"
#include "input/FieldReader.h"
#include "input/NumberForm.h"
#include "input/Readers.h"

namespace delkamo::fuzz {
namespace {

namespace fs = std::filesystem;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The field rule and the line rule over a text in memory, with no buffer.
class ModelReader {
public:
    explicit ModelReader(std::string_view text) : text(text) {
        if (text.starts_with("\xEF\xBB\xBF")) position = 3;
    }

    FieldRead ReadField() {
        while (More() && IsBlank(Current())) ++position;
        if (!More()) return {ReadOutcome::EndOfInput, {}};
        const bool quoted = Current() == '"';
        if (quoted) ++position;
        const char stop = quoted ? '"' : ',';
        const std::size_t start = position;
        while (More() && Current() != stop && !IsLineEnd(Current())) ++position;
        if (position - start > FieldReader::MaxFieldLength) {
            return {ReadOutcome::TooLong,
                    std::string(text.substr(start, FieldReader::MaxFieldLength))};
        }
        FieldRead field{ReadOutcome::Done, std::string(text.substr(start, position - start))};
        if (quoted && More() && Current() == '"') {
            ++position;
            while (More() && Current() != ',' && !IsLineEnd(Current())) ++position;
        }
        if (More() && Current() == ',') {
            ++position;
        } else if (More()) {
            ConsumeLineEnd();
        }
        return field;
    }

    ReadOutcome SkipLine() {
        if (!More()) return ReadOutcome::EndOfInput;
        const std::size_t start = position;
        while (More() && !IsLineEnd(Current())) ++position;
        if (position - start > FieldReader::MaxFieldLength) return ReadOutcome::TooLong;
        if (More()) ConsumeLineEnd();
        return ReadOutcome::Done;
    }

    int Line() const { return line; }

private:
    bool More() const { return position < text.size(); }
    char Current() const { return text[position]; }

    void ConsumeLineEnd() {
        const char first = Current();
        ++position;
        if (first == '\r' && More() && Current() == '\n') ++position;
        ++line;
    }

    std::string_view text;
    std::size_t position = 0;
    int line = 1;
};

constexpr int ChosenSteps = 64;

// Runs the chosen steps, then reads fields to the end, on both readers at once.
void CheckFieldReader(const std::string& text, std::uint64_t steps) {
    std::istringstream stream(text);
    FieldReader reader(stream);
    ModelReader model(text);
    for (int step = 0;; ++step) {
        const bool readsField = step >= ChosenSteps || ((steps >> step) & 1) != 0;
        FieldRead got;
        FieldRead expected;
        if (readsField) {
            got = reader.ReadField();
            expected = model.ReadField();
        } else {
            got.outcome = reader.SkipLine();
            expected.outcome = model.SkipLine();
        }
        Require(got.outcome == expected.outcome, "a read ends as the rules say");
        Require(got.text == expected.text, "a field holds what the rules say");
        Require(got.text.size() <= FieldReader::MaxFieldLength, "a field is never too long");
        Require(reader.Line() == model.Line(), "the line count follows the line ends");
        if (got.outcome != ReadOutcome::Done) return;
    }
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The path field of the job file at the model's position, or nothing when it is unusable.
std::optional<std::string> ModelPath(ModelReader& model) {
    const FieldRead field = model.ReadField();
    if (field.outcome != ReadOutcome::Done) return std::nullopt;
    std::string path = Trimmed(field.text);
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

std::optional<JobPaths> ModelJobPaths(std::string_view text) {
    ModelReader model(text);
    for (int line = 1; line <= 16; ++line) {
        if (model.SkipLine() != ReadOutcome::Done) return std::nullopt;
    }
    const auto scorePath = ModelPath(model);
    if (!scorePath) return std::nullopt;
    for (int line = 18; line <= 21; ++line) {
        if (model.SkipLine() != ReadOutcome::Done) return std::nullopt;
    }
    const auto resultPath = ModelPath(model);
    if (!resultPath) return std::nullopt;
    std::error_code ignored;
    if (fs::equivalent(*resultPath, *scorePath, ignored) ||
        fs::equivalent(*resultPath, "DELKAMO.TSK", ignored)) {
        return std::nullopt;  // the result would destroy an input
    }
    return JobPaths{.scoreFilePath = *scorePath,
                    .resultFilePath = *resultPath,
                    .folder = {},
                    .jobFilePath = {}};
}

// The scores before the first field that holds 999, or nothing when the rules
// make the file unusable.
std::optional<std::vector<double>> ModelScores(std::string_view text) {
    ModelReader model(text);
    std::vector<double> scores;
    double sum = 0;
    for (;;) {
        const FieldRead field = model.ReadField();
        if (field.outcome != ReadOutcome::Done) return std::nullopt;
        const auto value = FieldNumber(field.text);
        if (!value) return std::nullopt;
        if (*value == 999) break;
        if (scores.size() == ScoreList::Capacity) return std::nullopt;
        scores.push_back(*value);
        sum += *value;
        if (!std::isfinite(sum)) return std::nullopt;
    }
    if (scores.empty()) return std::nullopt;
    return scores;
}

// A failure is told in one line that a message box and stderr show whole.
void CheckFailureMessage(const Failure& failure) {
    const std::string_view message = failure.what();
    Require(!message.empty(), "a failure says what went wrong");
    Require(std::none_of(message.begin(), message.end(),
                         [](char c) { return static_cast<unsigned char>(c) < ' '; }),
            "a failure message holds no control character");
    Require(message.size() < 400 + fs::current_path().string().size(),
            "a failure message shows only a short part of a field");
}

void CheckJobFile(std::string_view text) {
    const std::optional<JobPaths> expected = ModelJobPaths(text);
    try {
        const JobPaths paths = ReadJobFile();
        Require(expected.has_value(), "a job file the rules refuse is refused");
        Require(paths.scoreFilePath == expected->scoreFilePath, "the score path is line 17's");
        Require(paths.resultFilePath == expected->resultFilePath, "the result path is line 22's");
    } catch (const Failure& failure) {
        Require(!expected.has_value(), "a usable job file is read");
        CheckFailureMessage(failure);
    }
}

void CheckScoreRead(const ScoreRead& read, const std::vector<double>& expected) {
    const int n = read.scores.N();
    Require(n >= 1 && n <= ScoreList::Capacity, "N lies in 1..999");
    Require(n == static_cast<int>(expected.size()), "N counts the fields before the marker");
    double sum = 0;
    bool lowestSeen = false;
    bool highestSeen = false;
    for (int i = 1; i <= n; ++i) {
        const double x = read.scores.X(i);
        Require(x == expected[i - 1], "every score is its field's number");
        Require(std::isfinite(x) && x != 999, "a score is finite and never the marker");
        Require(read.lowestScore <= x && x <= read.highestScore, "lowest <= score <= highest");
        lowestSeen = lowestSeen || x == read.lowestScore;
        highestSeen = highestSeen || x == read.highestScore;
        sum += x;
    }
    Require(lowestSeen && highestSeen, "the lowest and the highest are scores of the list");
    Require(read.scoreSum == sum && std::isfinite(sum), "the sum is the finite sum in file order");
}

void CheckScoreFile(const std::string& path, std::string_view text) {
    const std::optional<std::vector<double>> expected = ModelScores(text);
    try {
        const ScoreRead read = ReadScoreList(path);
        Require(expected.has_value(), "a score file the rules refuse is refused");
        CheckScoreRead(read, *expected);
    } catch (const Failure& failure) {
        Require(!expected.has_value(), "a usable score file is read");
        CheckFailureMessage(failure);
    }
}

// A folder of this process, where every input is written as the job file.
const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("delkamo-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

void RemoveWorkFolder() {
    std::error_code ignored;
    fs::remove_all(WorkFolder(), ignored);
}

void CheckFiles(const std::string& text) {
    const fs::path saved = fs::current_path();
    fs::current_path(WorkFolder());
    std::ofstream(WorkFolder() / "DELKAMO.TSK", std::ios::binary | std::ios::trunc) << text;
    CheckJobFile(text);
    CheckScoreFile("DELKAMO.TSK", text);
    // libFuzzer writes its corpus and crash files relative to where it started.
    fs::current_path(saved);
}

// Lines before the text, each no longer than a skipped line may be.
constexpr int FillingLines = 16;

// Text after lines that end just before the reader's first buffer fill ends, so that
// the text straddles two fills.
std::string AcrossTheFirstFill(const std::string& text, std::uint8_t shift) {
    const std::size_t filling = FieldReader::BufferSize - shift;
    std::string lines;
    for (std::size_t line = 0; line < FillingLines; ++line) {
        const std::size_t length = filling / FillingLines + (line < filling % FillingLines ? 1 : 0);
        lines += std::string(length - 1, 'x') + "\n";
    }
    return lines + text;
}

}  // namespace
}  // namespace delkamo::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Registered once the folder exists, so that it is removed before its path is destroyed.
    delkamo::fuzz::WorkFolder();
    std::atexit(delkamo::fuzz::RemoveWorkFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo::fuzz;
    FuzzedDataProvider input(data, size);
    std::uint64_t steps = input.ConsumeIntegral<std::uint64_t>();
    const auto placement = input.ConsumeIntegral<std::uint8_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();
    try {
        if (placement >= 0xF0) {
            // The first steps skip the filling lines.
            steps &= ~((std::uint64_t{1} << FillingLines) - 1);
            CheckFieldReader(AcrossTheFirstFill(text, placement & 0x0F), steps);
        } else {
            CheckFieldReader(text, steps);
        }
        CheckFiles(text);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Require(false, "no exception but a Failure leaves the readers");
    }
    return 0;
}
