#pragma once

#include "app/CommandLine.h"

namespace delkamo {

// Runs the program in its windows, the teacher answering the dialogue: checks for
// a display before Qt starts, finds the job file (asking for it with --choose), and
// shows a failure in a message box and on stderr. Returns the exit status.
int RunWithWindows(int argc, char** argv, const CommandLine& commandLine);

}  // namespace delkamo
