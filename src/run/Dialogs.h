#pragma once

#include <string>
#include <string_view>

#include "run/Questions.h"

namespace delkamo {

// "SIZIN ICIN UYGUN MU ? E/H <H>": true when the teacher accepts the boundaries.
bool AskAcceptance(Questions& questions);

// "NOT ARTIM ARALIKLARINI DEGISTIRMEK ISTER MISIN E/H <H>": true to change single limits.
bool AskChange(Questions& questions);

double AskFLimit(Questions& questions);
double AskAaLimit(Questions& questions);

// The limit entered for one letter; 0 keeps the limit as it is.
double AskLetterLimit(Questions& questions, std::string_view letter);

// The title of the end-of-run box, which waits for Enter and asks nothing.
inline constexpr std::string_view EndOfRunTitle = "PROGRAM SONU";

void ShowEndOfRunMessage(Questions& questions, const std::string& resultFilePath);

}  // namespace delkamo
