#pragma once

namespace delkamo {

// The exit statuses of the program, as the help text lists them.
enum ExitStatus : int {
    ExitWritten = 0,      // the result file was written, or help, version or import done
    ExitFailure = 1,      // bad input, a bad option, no display, ...
    ExitEndedByUser = 2,  // the teacher ended the run without a result
};

}  // namespace delkamo
