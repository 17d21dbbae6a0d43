// The floor of grading a faculty without windows: for each course folder given, read
// NOTLAR.TXT with a plain strtod loop, compute the proposal and the letters, and write
// the same result file bytes as the program with the same durability (a temporary
// file, fsync, rename: the program's own result file code), on as many threads as
// -j says. No command line parser, no job file, no checks of the input, no run
// procedure, no toolkit: what the program costs beyond this is its own.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "grading/Bands.h"
#include "grading/Boundaries.h"
#include "grading/Statistics.h"
#include "report/Report.h"
#include "report/ResultFile.h"

namespace {

using namespace delkamo;

ScoreList ReadScores(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    ScoreList scores;
    const char* at = bytes.c_str();
    for (char* end = nullptr;; at = end) {
        while (*at == ',' || *at == '\r' || *at == '\n' || *at == ' ') ++at;
        const double score = std::strtod(at, &end);
        if (end == at || score == 999) break;
        scores.Append(score);
    }
    return scores;
}

void Grade(const std::string& folder) {
    const ScoreList scores = ReadScores(folder + "/NOTLAR.TXT");
    double sum = 0;
    for (int i = 1; i <= scores.N(); ++i) sum += scores.X(i);
    const Statistics stats = ComputeStatistics(scores, sum);
    BoundaryTable table;
    BuildBoundaryTable(stats.mean - stats.standardDeviation, stats.mean + stats.standardDeviation,
                       table);
    BandCounts counts;
    CountGradeBands(scores, table, counts);
    StudentLetters letters;
    AssignLetters(scores, table, letters);
    const double average = ClassAverage(counts, scores.N());
    ResultFile file(folder + "/SONUC.TXT");
    WriteResultFile(file, {.scores = scores,
                           .letters = letters,
                           .letterTable = TheLetterTable,
                           .boundaries = table,
                           .counts = counts,
                           .initialClassAverage = average,
                           .workingClassAverage = std::nullopt});
    WriteReportTrailer(file);
    file.Commit();
}

}  // namespace

// delkamo_faculty_floor -j N FOLDER...
int main(int argc, char** argv) {
    if (argc < 3 || std::string(argv[1]) != "-j") {
        std::fprintf(stderr, "usage: %s -j N FOLDER...\n", argv[0]);
        return 1;
    }
    const int jobs = std::atoi(argv[2]);
    const std::vector<std::string> folders(argv + 3, argv + argc);
    std::atomic<std::size_t> next = 0;
    auto gradeInTurn = [&] {
        for (std::size_t i; (i = next++) < folders.size();) Grade(folders[i]);
    };
    std::vector<std::jthread> workers;
    for (int worker = 1; worker < jobs; ++worker) workers.emplace_back(gradeInTurn);
    gradeInTurn();
    return 0;
}
