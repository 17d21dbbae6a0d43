#pragma once

#include <string>

#include "course/CourseRecord.h"

namespace delkamo {

// Sets the record's head counts and statistics from its students: the counts of each
// status, and the mean and the population variance of the kept raw marks' decimal
// values, exact, with the doubles the rule sets derive from them (the nearest double,
// the square root of the variance's, and both rounded to two decimals half up).
void SetStatisticsOfMarks(CourseRecord& record);

// The Turkish name of the first count or figure of the record that differs from
// what its students give ("ORTALAMA"), or "" when they all agree.
std::string MismatchedStatistic(const CourseRecord& record);

}  // namespace delkamo
