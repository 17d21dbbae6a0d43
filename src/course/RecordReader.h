#pragma once

#include <string>
#include <string_view>

#include "course/CourseRecord.h"

namespace delkamo {

// Reads a course record's text and checks it, in this order; each refusal is a
// Failure that names shownName:
// - every byte is ASCII and the text is TOML (with the line where it is not);
// - the format's version is one this program reads;
// - the last line is the checksum of every byte before it (else the record was
//   changed by hand);
// - every key is there, of its type, with an allowed value, and no other key;
// - the head counts and the statistics are those of the students' marks.
CourseRecord ParseCourseRecord(std::string_view text, const std::string& shownName);

// Reads the record at path (a regular file of at most 16 MB) and checks it as above.
CourseRecord ReadCourseRecord(const std::string& path);

}  // namespace delkamo
