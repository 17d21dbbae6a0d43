#pragma once

#include "app/CommandLine.h"

namespace delkamo {

// The number of paths graded at once when -j does not say: sixteen per core, since
// grading a course waits mostly for the disk.
int DefaultBatchJobs();

// Grades every path of the command line without windows and without a display,
// each on its own, several at once: one line on stdout for each result file
// written, one line on stderr for each path that failed, with the path. Refuses at
// start-up exports that cannot be written and result files that name another path's
// file. SIGINT, SIGTERM and SIGHUP stop it after the files in hand: it then says how
// many were written and ends by the signal. Returns the exit status: ExitFailure
// when any path failed.
int RunBatch(const CommandLine& commandLine);

}  // namespace delkamo
