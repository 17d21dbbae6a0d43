#pragma once

#include <string>

#include "grading/Tables.h"

namespace delkamo {

struct JobPaths {
    std::string jobFilePath;
    std::string scoreFilePath;
    std::string resultFilePath;
};

// Reads the job file DELKAMO.TSK of the current directory: the score file path is
// the first field of line 17, the result file path the first field of line 22.
// Throws Failure when the job file cannot be read, and when the result path names
// the score file or the job file itself, in any spelling.
JobPaths ReadJobFile();

struct ScoreRead {
    ScoreList scores;
    double scoreSum = 0;
    double lowestScore = 0;
    double highestScore = 0;
};

// Reads the scores up to the end marker 999, with their sum and their true lowest
// and highest value. Throws Failure when the file cannot be read, ends before the
// marker, holds a field that is not a number, holds no score or more than 999.
ScoreRead ReadScoreList(const std::string& scoreFilePath);

}  // namespace delkamo
