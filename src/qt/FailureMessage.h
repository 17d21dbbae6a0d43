#pragma once

#include <string>

namespace delkamo {

// Tells the teacher in a modal message box why the run stopped.
void ShowFailureMessage(const std::string& message);

}  // namespace delkamo
