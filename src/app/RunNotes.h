#pragma once

#include <string>

#include "run/RunGrading.h"

namespace delkamo {

// The line that says how many scores --exclude-below left out of the statistics.
std::string LeftOutNote(const GradingState& state, const std::string& excludeBelowText);

}  // namespace delkamo
