#pragma once

#include <optional>
#include <string>
#include <vector>

#include "course/CourseRecord.h"
#include "input/Readers.h"
#include "report/CompleteFile.h"

namespace delkamo {

struct GradingState;

// The course record beside a result file: SONUC.TXT keeps its record in
// SONUC.KAYIT.toml.
std::string CourseRecordPath(const JobPaths& paths);

// Where a run writes its course record, checked at start-up, and the record an earlier
// run of the course left there, whose history the new one keeps.
struct RecordPlace {
    FileTarget target;
    std::optional<CourseRecord> earlier;
};

// The record's place when the run keeps one: with a rule set or a class file. Throws
// Failure when it cannot be written, or when the record there does not read back
// (hand-edited, of another format), which the run would otherwise replace.
std::optional<RecordPlace> PlanCourseRecord(const JobPaths& paths, bool withRules,
                                            bool withClassFile);

// The student numbers and names of a class, one per student, or empty when unknown.
struct StudentIds {
    std::vector<std::string> numbers;
    std::vector<std::string> names;
};

// The numbers and names of the run's job folder: the class file's numbers when it has
// one, else the numbers file's; the names file's.
StudentIds StudentIdsOf(const GradingState& state);

// The record of a finished run: the rule set in full with its settings, the course's
// components, the statistics, the accepted limits, every student's marks and letter,
// and the history of the earlier runs with this one's entry added. A section graded
// jointly records the whole class, with the other sections' folders.
CourseRecord RecordOfRun(const GradingState& state, const std::optional<CourseRecord>& earlier,
                         const StudentIds& ids);

}  // namespace delkamo
