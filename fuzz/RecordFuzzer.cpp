// The course-record reader on any bytes: once as they are, and once sealed with their
// own checksum, so that the fuzzer reaches the checks behind the checksum. A record it
// accepts must write a text that reads back to the same text.

#include <cstdint>
#include <string>

#include "Failure.h"
#include "Require.h"
#include "course/CourseRecord.h"
#include "course/RecordChecksum.h"
#include "course/RecordReader.h"

namespace delkamo::fuzz {
namespace {

void ReadAndWriteBack(const std::string& text) {
    CourseRecord record;
    try {
        record = ParseCourseRecord(text, "fuzz.toml");
    } catch (const Failure&) {
        return;
    }
    const std::string written = CourseRecordText(record);
    Require(CourseRecordText(ParseCourseRecord(written, "fuzz.toml")) == written,
            "a record written reads back to the same text");
}

}  // namespace
}  // namespace delkamo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace delkamo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::ReadAndWriteBack(text);
    // Once more with the last line, a seed's checksum, replaced by the checksum of the rest.
    const std::size_t lastLine = text.find_last_of('\n', text.empty() ? 0 : text.size() - 2);
    fuzz::ReadAndWriteBack(
        Sealed(text.substr(0, lastLine == std::string::npos ? 0 : lastLine + 1)));
    return 0;
}
