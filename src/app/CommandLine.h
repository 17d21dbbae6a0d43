#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Exports.h"
#include "app/Import.h"
#include "run/BatchAnswers.h"

namespace delkamo {

// What the command line asks for: delkamo [OPTIONS] [FOLDER | JOBFILE]...
struct CommandLine {
    // The folders and job files as given; none: the current folder.
    std::vector<std::string> paths;
    bool accept = false;
    BatchChoice batchChoice;
    // The number of paths graded at once in a run without windows; 0: DefaultBatchJobs().
    int jobs = 0;
    std::optional<double> excludeBelow;
    std::string excludeBelowText;
    // --rules: a rule set's name, a rule file, or "list"; empty: the program's own method.
    std::string rules;
    // --rule-set NAME=VALUE, in order.
    std::vector<std::string> ruleSettings;
    bool choose = false;
    // --joint: the paths are sections of one course, graded as one class.
    bool joint = false;
    // --letters-from: the course record whose frozen limits letter the sheet's marks.
    std::string lettersFrom;
    ImportRequest import;
    ExportRequest exports;

    // True when the run answers from the options and shows no window.
    bool IsBatch() const { return accept || !batchChoice.limits.empty(); }
};

// The command line read, or the exit status when it ended the program already:
// help or version printed, or a bad option reported on stderr.
struct CommandLineRead {
    CommandLine commandLine;
    std::optional<int> exitStatus;
};

// Reads the arguments before anything of the windows is loaded, so that help, version
// and bad options need no display.
CommandLineRead ReadCommandLine(int argc, char** argv);

// The help text: usage, every option and the exit statuses.
std::string HelpText();

}  // namespace delkamo
