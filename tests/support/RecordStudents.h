/*
 * Builds a RecordStudent from its six fields in one call, moving each string and the cells vector
 * into it.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "course/CourseRecord.h"

namespace delkamo::testing {

// A student as a course record lists them.
inline RecordStudent Student(std::string number, std::string name, std::vector<std::string> cells,
                             double rawMark, std::string status, std::string letter) {
    // Designated initializers must follow RecordStudent's member order.
    return RecordStudent{.number = std::move(number),
                         .name = std::move(name),
                         .cells = std::move(cells),
                         .rawMark = rawMark,
                         .status = std::move(status),
                         .letter = std::move(letter)};
}

}  // namespace delkamo::testing
