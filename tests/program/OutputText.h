#pragma once

#include <string>
#include <vector>

namespace delkamo::testing {

// Everything in the open file, read from its start whatever its offset.
std::string ReadWholeFile(int file);

// The text's lines without their line ends (LF or CR LF).
std::vector<std::string> LinesOf(const std::string& text);

// The cells of a CSV line between its commas, as they stand (no quotes undone).
std::vector<std::string> CellsOf(const std::string& line);

// The lines of the program's standard error that carry its message ("delkamo: ..."),
// without that prefix.
std::vector<std::string> ProgramMessages(const std::string& standardError);

// True when every character is a printable ASCII one.
bool IsPrintable(const std::string& text);

}  // namespace delkamo::testing
