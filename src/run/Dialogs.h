#pragma once

#include <string>
#include <string_view>

#include "display/Toolkit.h"

namespace delkamo {

// "SIZIN ICIN UYGUN MU ? E/H <H>": true when the teacher accepts the boundaries.
bool AskAcceptance(Toolkit& toolkit);

// "NOT ARTIM ARALIKLARINI DEGISTIRMEK ISTER MISIN E/H <H>": true to change single limits.
bool AskChange(Toolkit& toolkit);

double AskFLimit(Toolkit& toolkit);
double AskAaLimit(Toolkit& toolkit);

// The limit entered for one letter; 0 keeps the limit as it is.
double AskLetterLimit(Toolkit& toolkit, std::string_view letter);

// The title of the end-of-run box, which waits for Enter and asks nothing.
inline constexpr std::string_view EndOfRunTitle = "PROGRAM SONU";

void ShowEndOfRunMessage(Toolkit& toolkit, const std::string& resultFilePath);

}  // namespace delkamo
