#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/RawMark.h"

namespace delkamo {

// What a graded course leaves beside its result file: the rule set and the settings
// used, the statistics, the accepted limits, every student's mark and letter, and the
// history of the runs, make-up exams and appeals that lettered it. Its text is
// written by CourseRecordText and read back by ParseCourseRecord (RecordReader.h).

// One letter's limits, from the top letter down.
struct RecordLimit {
    std::string letter{};
    double points = 0;
    std::optional<double> tLimit{};  // with a relative table
    // The lowest raw mark with this letter or better; -inf for the lowest letter; none
    // when no mark gets it.
    std::optional<double> rawLimit{};
    bool rawLimitExcluded = false;  // the letter takes a mark above rawLimit, not at it

    bool operator==(const RecordLimit&) const = default;
};

// A setting of the rule set as the run used it.
struct RecordSetting {
    std::string name{};
    double value = 0;
    bool overridden = false;

    bool operator==(const RecordSetting&) const = default;
};

struct RecordStudent {
    std::string number{};              // "" when the class has none
    std::string name{};                // "" when none
    std::vector<std::string> cells{};  // each component's cell as the sheet showed it
    double rawMark = 0;                // as graded (rounded as the rule set says)
    // "kept", "absent", "below" or "above": whether the mark is in the statistics, and
    // why not.
    std::string status{};
    bool finalFloored = false;  // the final under the final-exam floor gave the lowest letter
    std::string letter{};       // the letter, or the absence code

    bool operator==(const RecordStudent&) const = default;
};

// One entry of the history.
struct RecordEntry {
    std::string kind{};                  // "run", "make-up" or "appeal"
    std::string date{};                  // ISO 8601 with the offset: 2026-12-13T14:05:00+03:00
    std::string user{};                  // the login name
    std::vector<double> offered{};       // each letter's proposed lower raw limit, top first
    std::vector<std::string> entered{};  // each limit the teacher entered, in order: "AA=82"
    std::vector<double> accepted{};      // the accepted limits
    // With a make-up or an appeal: one text per student lettered.
    std::vector<std::string> students{};
    std::string note{};  // the program's free text, e.g. "ORTAK: ../sube2"

    bool operator==(const RecordEntry&) const = default;
};

struct CourseRecord {
    int format = 1;  // the version of the record's format
    std::string course{};
    std::string resultFile{};
    std::vector<std::string> jointWith{};  // the other folders of a joint grading

    std::string ruleSetName{};  // "classic" for the program's own method
    std::string ruleSetEffective{};
    std::string ruleSetText{};  // the rule file's whole text ("" for classic)
    std::vector<RecordSetting> settings{};

    std::vector<MarkComponent> components{};  // empty: one exam
    std::string finalComponent{};
    std::optional<double> finalFloor{};
    std::string rounding{};  // "none", "cents" or "integer"

    int studentCount = 0;
    int keptCount = 0;
    int absentCount = 0;
    int leftOutBelow = 0;
    int leftOutAbove = 0;
    double lowerLimit = 0;
    bool capApplied = false;
    // The mean and the population variance of the kept raw marks' decimal values,
    // exact, as GMP writes a rational ("p/q", or "p" when whole).
    std::string meanExact = "0";
    std::string varianceExact = "0";
    double mean = 0;  // the nearest doubles to the exact figures
    double variance = 0;
    double standardDeviation = 0;
    double roundedMean = 0;  // to two decimals, as compared with thresholds and rows
    double roundedDeviation = 0;

    std::string table{};  // "relative", "absolute" or "classic"
    std::string row{};    // the class-level row, with the relative table
    std::vector<RecordLimit> limits{};
    std::vector<RecordStudent> students{};
    double classAverage = 0;

    std::vector<RecordEntry> history{};  // oldest first
};

// The record as a TOML document, ending with the line
// checksum = "sha256:<hex>", the SHA-256 of every byte before it.
std::string CourseRecordText(const CourseRecord& record);

// A later run's record: the earlier record's history, then the fresh one's entries.
CourseRecord WithHistoryOf(CourseRecord fresh, const CourseRecord& earlier);

}  // namespace delkamo
