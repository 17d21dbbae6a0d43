#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "grading/Tables.h"
#include "run/RunGrading.h"

namespace delkamo {

// One band of a boundary table as the exports show it.
struct BandRow {
    std::string letter;  // without blanks
    double lower = 0;    // the band's lowest score; 0 for F
    double upper = 0;    // the next band's lowest score; 100 for AA
    int count = 0;
    double percent = 0;            // of the N scores
    double cumulativePercent = 0;  // of this band and those above it
};

// The bands of a boundary table, AA first, with their counts and the class average.
struct BandSummary {
    double fLimit = 0;
    double aaLimit = 0;
    std::array<BandRow, BandCount> rows;
    BandCounts counts;
    double classAverage = 0;
};

// What describes the scores of the class.
struct ScoreFigures {
    int n = 0;
    int leftOut = 0;               // left out of the proposal's mean and deviation by the cut
    double mean = 0;               // of every score
    double standardDeviation = 0;  // of every score, divisor N
    double proposalMean = 0;       // the mean and deviation behind the proposal
    double proposalStandardDeviation = 0;
    double lowerQuartile = 0;
    double median = 0;
    double upperQuartile = 0;
    double lowest = 0;
    double highest = 0;
    int zeros = 0;
};

struct StudentRow {
    int position = 0;    // in the score file, from 1
    std::string number;  // empty when not known
    double score = 0;
    std::string letter;
    int rank = 0;  // 1 for the highest score; equal scores share the better rank
};

// Everything the exports show, gathered once from the finished run.
struct ExportTables {
    std::string folder;  // the course folder
    ScoreFigures figures;
    BandSummary proposed;
    BandSummary accepted;
    std::vector<StudentRow> students;
    bool hasNumbers = false;
};

// Gathers the exports' tables from the finished run; numbers are the student numbers
// by position, or empty.
ExportTables CollectExportTables(const GradingState& state, const std::vector<std::string>& numbers,
                                 const std::string& folder);

struct Quartiles {
    double lower = 0;
    double median = 0;
    double upper = 0;
};

// The quartiles of at least one score by linear interpolation between the sorted
// scores: the quartile p lies at the place 1 + (N - 1) p of the sorted list, between
// the two scores around it when that place is not whole.
Quartiles ComputeQuartiles(const ScoreList& scores);

// The student numbers of the numbers file in the job folder, one a line, when the
// file is a regular file there with exactly n short lines; empty otherwise. Never
// waits on a FIFO or reads an endless device.
std::vector<std::string> ReadStudentNumbers(const std::filesystem::path& jobFolder, int n);

}  // namespace delkamo
