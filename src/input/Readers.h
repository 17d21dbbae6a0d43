#pragma once

#include <filesystem>
#include <string>

#include "grading/Tables.h"

namespace delkamo {

// The job file of a folder.
inline constexpr const char* JobFileName = "DELKAMO.TSK";

// The two paths of a job file as written there, and the folder that relative ones
// start from: the job file's folder, or empty for the current directory.
struct JobPaths {
    std::string scoreFilePath;
    std::string resultFilePath;
    std::filesystem::path folder;
    // The job file itself, an absolute path.
    std::string jobFilePath;
};

// Reads the job file DELKAMO.TSK of the current directory: the score file path is
// the first field of line 17, the result file path the first field of line 22.
// Throws Failure when the job file cannot be read, and when the result path names
// the score file or the job file itself, in any spelling.
JobPaths ReadJobFile();

// Reads a job file of any name, given by an absolute path; relative paths in it
// start from its folder. Throws Failure as ReadJobFile() does.
JobPaths ReadJobFile(const std::filesystem::path& jobFile);

// Where a path of the job file leads: itself when absolute or when folder is empty,
// otherwise folder / path.
std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& path);

struct ScoreRead {
    ScoreList scores;
    double scoreSum = 0;
    double lowestScore = 0;
    double highestScore = 0;
};

// Reads the scores up to the end marker 999, with their sum and their true lowest
// and highest value. Throws Failure when the file cannot be read, ends before the
// marker, holds a field that is not a number, holds no score or more than 999.
// A relative path starts from folder (empty: the current directory); messages name
// the file as scoreFilePath has it.
ScoreRead ReadScoreList(const std::string& scoreFilePath, const std::filesystem::path& folder = {});

}  // namespace delkamo
