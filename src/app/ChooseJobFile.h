#pragma once

#include <filesystem>

namespace delkamo {

// Asks for a job file in the desktop's file dialog, opening in the folder last
// chosen, and remembers the folder of the file chosen (in the settings of the
// organisation and application "delkamo", which it names). Throws EndedByUser when the
// dialog is cancelled. Needs a QApplication.
std::filesystem::path ChooseJobFile();

}  // namespace delkamo
