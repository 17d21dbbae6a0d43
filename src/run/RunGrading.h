#pragma once

#include "display/Toolkit.h"

namespace delkamo {

// The whole run: reads the job file and the scores, shows the proposal, leads the
// teacher through the dialogue until the boundaries are accepted, and writes the
// result file. Throws Failure on bad input or a result file that cannot be written;
// before any window is shown when the inputs or the result path are at fault.
void RunGrading(Toolkit& toolkit);

}  // namespace delkamo
