#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace delkamo {

// The text of a sheet in UTF-8. Text that begins with a UTF-8 byte-order mark is
// UTF-8, without the mark, with any invalid byte as U+FFFD; other text that is not
// valid UTF-8 is taken as Windows-1254 (Turkish) and converted.
std::string SheetTextToUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// Where text that mixes encodings first breaks UTF-8: the offset of the first byte
// that begins no valid sequence, in text that holds a valid multi-byte UTF-8 sequence
// as well or begins with a UTF-8 byte-order mark; nothing for text in one encoding.
std::optional<std::size_t> MixedEncodingAt(std::string_view bytes);

// Windows-1254 text in UTF-8; the five bytes that code page leaves unassigned become
// U+FFFD.
std::string Windows1254ToUtf8(std::string_view bytes);

}  // namespace delkamo
