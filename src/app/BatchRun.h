#pragma once

#include "app/CommandLine.h"

namespace delkamo {

// Grades every path of the command line without windows and without a display,
// each on its own, several at once: one line on stdout for each result file
// written, one line on stderr for each path that failed, with the path. Returns the
// exit status: ExitFailure when any path failed.
int RunBatch(const CommandLine& commandLine);

}  // namespace delkamo
