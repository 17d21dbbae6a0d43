#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// The text of a sheet in UTF-8. Text that begins with a UTF-8 byte-order mark is
// UTF-8, without the mark, with any invalid byte as U+FFFD; other text that is not
// valid UTF-8 is taken as Windows-1254 (Turkish) and converted.
std::string SheetTextToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// Windows-1254 text in UTF-8; the five bytes that code page leaves unassigned become
// U+FFFD.
std::string Windows1254ToUtf8(std::string_view bytes);

}  // namespace delkamo
