#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grading/Boundaries.h"
#include "grading/Tables.h"
#include "input/Readers.h"
#include "report/CompleteFile.h"
#include "rules/RuleOutcome.h"
#include "rules/RuleSet.h"
#include "run/CourseOfRun.h"
#include "run/RecordOfRun.h"
#include "run/Toolkit.h"

namespace delkamo {

// The tables and figures of one run, from start-up to the accepted boundaries.
struct GradingState {
    JobPaths paths;
    ScoreRead read;
    // The result file's place, checked at start-up.
    std::optional<FileTarget> resultTarget;
    // The mean and the standard deviation behind the proposal: of the scores at or
    // above the cut when the run has one, of every score otherwise.
    double mean = 0;
    double standardDeviation = 0;
    // The number of scores below the cut, left out of the mean and the deviation
    // only: they are counted, lettered and written like every other.
    int leftOut = 0;
    std::optional<double> excludeBelow;  // the cut, when the run has one
    // The limits and the table of the proposal, kept as start-up made them.
    double proposedFLimit = 0;
    double proposedAaLimit = 0;
    BoundaryTable proposedTable;
    // The limits and the table in force.
    double fLimit = 0;
    double aaLimit = 0;
    BoundaryTable table;
    BandCounts counts;
    BandCounts initialCounts;
    HeadCounts heads;
    double initialClassAverage = 0;
    std::optional<double> workingClassAverage;  // of the last pass of the dialogue, if any
    // Every limit the teacher entered in the dialogue, in order, as "F=45", "AA=82" or
    // "BA=74"; a letter's 0, which keeps its limit, is left out.
    std::vector<std::string> enteredLimits;
    // Every score's letter under the accepted table, once the result file is written.
    StudentLetters letters;
    // The rule set of the run, when it has one, and what it made of the class.
    const RuleSet* rules = nullptr;
    std::optional<RuleOutcome> ruleOutcome;
    // The course, when the job folder holds a class file: the scores are then its raw
    // marks as the rule set rounds them.
    std::optional<CourseOfRun> course;
    // Where the course record goes, with a rule set or a class file, checked at start-up.
    std::optional<RecordPlace> record;
    // The other sections' folders, when this section was graded jointly with them.
    std::vector<std::string> jointWith;

    // The students who get F whatever the limits: none without a course.
    const ForcedLowest* ForcedToF() const { return course ? &course->forcedLowest : nullptr; }

    // True when the run shows and grades the eight bands AA .. F: always but with a
    // rule set of another number of letters.
    bool HasEightBands() const {
        return !ruleOutcome || ruleOutcome->limits.size() == static_cast<std::size_t>(BandCount);
    }
};

// What a run is given besides the teacher's answers.
struct RunSettings {
    // The job file, an absolute path; empty for DELKAMO.TSK of the current directory.
    std::filesystem::path jobFile;
    // The job file's paths when they were read already; the job file is not read again.
    std::optional<JobPaths> job = {};
    // Scores below it are left out of the mean and the deviation behind the proposal.
    std::optional<double> excludeBelow;
    // The rule set that makes the proposal; none: limits one standard deviation below
    // and above the mean. A set of other than eight letters is graded as it proposes.
    const RuleSet* rules = nullptr;
    // Called once the job file is read and the result path checked, before any window
    // or question; throws Failure to stop the run there.
    std::function<void(const JobPaths&)> checkJob = {};
};

// The proposal of start-up: the F and AA limits one standard deviation below and
// above the mean of the scores read (of those at or above excludeBelow, if given),
// and the boundary table built from them; with a rule set, its lower limit of each
// letter. Throws Failure when the scores are too large to compute it, or when every
// score lies below excludeBelow.
void ProposeLimits(GradingState& state, std::optional<double> excludeBelow = std::nullopt,
                   const RuleSet* rules = nullptr);

// One pass of the dialogue after the limits or the table changed: counts the bands,
// refreshes delkamo_4 and delkamo_3 (when the run has windows), counts the scores at
// the limits and computes the working class average.
void InnerPass(Windows* windows, GradingState& state);

// The output stage, once the boundaries are accepted: gives every score its letter,
// writes the result file's body and closing notice and puts the file in place, then
// shows the end-of-run message and hides the windows, if any. Throws Failure when the
// file cannot be written.
void WriteResults(Questions& questions, Windows* windows, GradingState& state);

// The whole run: reads the job file and the scores, shows the proposal, leads the
// teacher through the dialogue until the boundaries are accepted, and writes the
// result file. Returns the run's final tables. Throws Failure on bad input or a result
// file that cannot be written; before any window is shown when the inputs or the
// result path are at fault.
GradingState RunGrading(Toolkit& toolkit, const RunSettings& settings = {});

// The same run without windows: only the questions are asked.
GradingState RunGrading(Questions& questions, const RunSettings& settings = {});

// Grades the sections of one course, each a job folder, as one class without windows:
// their students together give one proposal, one dialogue and one set of limits. Each
// section's result file and course record go to its own folder, each naming the other
// sections' folders; the course record holds the whole class. Returns each section's
// state, in order. Throws Failure as RunGrading does, and when some sections have a
// class file and others none, their components differ, or they hold more than 999
// students together.
std::vector<GradingState> RunJointGrading(Questions& questions,
                                          const std::vector<RunSettings>& sections);

}  // namespace delkamo
