#pragma once

#include <string>
#include <string_view>

namespace delkamo {

// The SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

// The record's last line for the text before it, with its line end:
// checksum = "sha256:<hex>"
std::string ChecksumLine(std::string_view body);

// The text with its checksum line after it.
std::string Sealed(std::string body);

}  // namespace delkamo
