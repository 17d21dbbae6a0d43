#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/ClassFile.h"
#include "grading/Bands.h"
#include "input/Readers.h"
#include "rules/ApplyRuleSet.h"
#include "rules/RuleSet.h"

namespace delkamo {

// What a run knows of a course whose job folder holds a class file: its components and
// cells, each student's raw mark as the run grades it, absence and final mark.
struct CourseOfRun {
    std::string path;  // the class file, as messages name it
    ClassFile file;
    std::vector<StudentCourse> students = {};  // per score, in file order
    // Per score: the raw mark rounded as the rule set says, 0 for an absent student.
    std::vector<double> rawMarks = {};
    // The component whose mark the final-exam floor looks at; none without a floor.
    std::optional<std::size_t> finalComponent = {};
    // Per score: absent, or under the final-exam floor: the lowest letter whatever the
    // limits.
    ForcedLowest forcedLowest = {};
};

// Reads the class file of the job folder, when there is one, and checks it against the
// score file: one student per score, each present student's unrounded raw mark equal to
// the score, each absent one's 0. Cells are marks or absences by the rule set's codes
// (the default codes without one). A rule set's final component is found among the
// components by header in the Turkish sense of case; a course of one component takes
// that one as its final. Throws Failure, naming the class file and the student's line,
// for a cell that is neither a mark, empty nor an absence code, for a class file that
// does not match the score file, and for a final component the course does not have.
std::optional<CourseOfRun> ReadCourseOfRun(const JobPaths& paths, const ScoreList& scores,
                                           const RuleSet* rules);

// The scores as the run grades them: the course's raw marks.
ScoreRead RawMarksRead(const CourseOfRun& course);

}  // namespace delkamo
