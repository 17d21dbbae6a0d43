#pragma once

#include <filesystem>
#include <string>
#include <vector>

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
    // The sheet the job folder was imported from, an absolute path; empty when the
    // job file records none.
    std::string sourceSheet;
};

// The free line 3 of a job file that an import wrote; line 4 then holds the path of
// the sheet it was imported from, in double quotes.
inline constexpr const char* SourceSheetMark = "BU KLASOR BIR TABLODAN HAZIRLANDI:";
// The same mark as the imports of CSV sheets alone wrote it.
inline constexpr const char* CsvSourceSheetMark = "BU KLASOR BIR CSV TABLOSUNDAN HAZIRLANDI:";

// Reads the job file DELKAMO.TSK of the current directory: the score file path is
// the first field of line 17, the result file path the first field of line 22, and
// the sheet of an import follows its mark on line 3. Throws Failure when the job
// file cannot be read, and when the result path names a file the run reads (see
// FilesTheRunReads), in any spelling.
JobPaths ReadJobFile();

// Reads a job file of any name, given by an absolute path; relative paths in it
// start from its folder. Throws Failure as ReadJobFile() does.
JobPaths ReadJobFile(const std::filesystem::path& jobFile);

// Reads a job file as ReadJobFile(jobFile) does but leaves out the check of its result
// path against the files the run reads, for a caller that compares those files itself.
JobPaths ReadJobFileUnchecked(const std::filesystem::path& jobFile);

// Where a path of the job file leads: itself when absolute or when folder is empty,
// otherwise folder / path.
std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& path);

// True when both paths name one file that exists, however each is spelt: through
// links, "." and "..", absolute or relative, or as two hard links.
bool NameTheSameFile(const std::filesystem::path& one, const std::filesystem::path& other);

// A file a run reads, with its title in messages ("NOT DOSYASI").
struct RunInput {
    std::string path;
    std::string title;
};

// The files a job's run reads: the job file, the score file, the numbers and names
// files of the job's folder, and the sheet of an import while the job file records it.
std::vector<RunInput> FilesTheRunReads(const JobPaths& paths);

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
