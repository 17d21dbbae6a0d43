#pragma once

#include <string>

namespace delkamo {

// One line on stderr behind the program's name, and one on stdout. Control
// characters that came in with a file or folder name are shown as "?", so that a
// name can neither split the line nor speak to the terminal.
void TellError(const std::string& line);
void TellOut(const std::string& line);

}  // namespace delkamo
